/*
 * Copies formulas by parameter name between the "expressions" section of a JSON map and a tool,
 * converting only between QString and std::wstring. Writing skips an empty set, so the section
 * exists only when there is something in it, and reading accepts its absence.
 */
#include "ToolLibrary/Conversion/ParameterExpressionConverter.h"

namespace Vorn::Tools {
namespace {

const QString EXPRESSIONS_KEY = QStringLiteral("expressions");

} // namespace

void ParameterExpressionConverter::addExpressionsToToolMap(const std::map<std::wstring, std::wstring>& expressions,
                                                           QVariantMap& map)
{
    if (expressions.empty()) {
        return;
    }
    QVariantMap section;
    for (const auto& [name, text] : expressions) {
        section[QString::fromStdWString(name)] = QString::fromStdWString(text);
    }
    map[EXPRESSIONS_KEY] = section;
}

void ParameterExpressionConverter::convertExpressions(const ToolSpecification& tool, QVariantMap& map)
{
    addExpressionsToToolMap(tool.getExpressions(), map);
}

// Tells a missing section, which gives nullopt, from an empty one. A value that is no map also
// comes back as an empty map.
std::optional<QVariantMap> ParameterExpressionConverter::getExpressionsMap(const QVariantMap& map)
{
    if (!map.contains(EXPRESSIONS_KEY)) {
        return std::nullopt;
    }
    return map.value(EXPRESSIONS_KEY).toMap();
}

void ParameterExpressionConverter::convertExpressions(const QVariantMap& map, ToolSpecification& tool)
{
    // A missing section counts as an empty one here, so the loop does nothing.
    const QVariantMap expressions = getExpressionsMap(map).value_or(QVariantMap());
    for (const auto& [name, text] : expressions.asKeyValueRange()) {
        tool.setExpression(name.toStdWString(), text.toString().toStdWString());
    }
}

} // namespace Vorn::Tools
