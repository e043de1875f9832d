#pragma once

#include <QJsonDocument>
#include <QVariant>

#include <string>

namespace Vorn::ToolLibraries {

/// Qt's forms of JSON to and from compact UTF-8 text. Text that is not JSON gives a null or empty result.
class JsonConvert {
public:
    static std::string fromQJsonDocument(const QJsonDocument& json);
    static std::string fromQVariant(const QVariant& value);
    static std::string fromQVariantMap(const QVariantMap& map);

    /// Reads the text up to its first NUL byte.
    static QJsonDocument toQJsonDocument(const std::string& json);
    static QVariantList toQVariantList(const std::string& json);
    static QVariantMap toQVariantMap(const std::string& json);
};

} // namespace Vorn::ToolLibraries
