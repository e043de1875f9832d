/*
 * Looks a tool property up in the platform's JSON node, through a table that gives each key one or
 * more paths; an unknown key yields nothing.
 */
#include "ToolLibrary/Interface/Private/Hub/JbJsonTool.h"

#include "Host/Interface/ToolParameterJSONKeyPaths.h"

std::optional<JbJsonTool::Property> JbJsonTool::getRawPropertyImpl(std::string_view key) const
{
    const auto& keyPaths = Vorn::ToolLibraries::ToolParameterJSONKeyPaths::get();
    if (const auto paths = keyPaths.find(key); paths != keyPaths.end()) {
        for (const auto& path : paths->second) {
            switch (const QJsonValue value = m_node->get(path); value.type()) {
            case QJsonValue::String:
                return value.toString().toStdString();
            case QJsonValue::Double:
                return numberProperty(value.toDouble());
            case QJsonValue::Bool:
                return value.toBool();
            // Null, missing, array and object values do not count, so the next path is tried. The
            // first path with a string, number or boolean wins.
            default:
                break;
            }
        }
    }
    return std::nullopt;
}
