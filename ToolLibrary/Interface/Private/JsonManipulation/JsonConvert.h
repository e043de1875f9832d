#pragma once

#include <QJsonDocument>
#include <QVariant>

#include <rapidjson/document.h>

#include <optional>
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

    /// What toQVariantMap reads, held as a RapidJSON object: every number is an integer or a double just as it is in
    /// the map. A tool that is edited on its way into a library is read and written once this way, rather than
    /// several times through a map. False, with the target undefined, for text that toQVariantMap would read
    /// otherwise than quickly; the caller then takes the map.
    static bool toQtForm(const std::string& json, rapidjson::Document& target);

    /// What toQtForm reads from the text that RapidJsonConvert::toString writes for the value, without the text. False
    /// also for a value that the text may read otherwise than it is; the caller then takes the text.
    static bool toQtForm(const rapidjson::Value& value, rapidjson::Document& target);

    /// The text that fromQVariantMap writes for the map that such an object stands for: members sorted by name, the
    /// last of several with one name. None for a value that the map could not hold as it is.
    static std::optional<std::string> fromQtForm(const rapidjson::Value& object);

    /// Puts the members of every object in the value in the order that fromQtForm writes them, keeps only the last of
    /// several with one name, and gives each number the type and value that its written digits read as, so that the
    /// value is what RapidJsonParser reads back from that text.
    static void arrangeQtForm(rapidjson::Value& value, rapidjson::MemoryPoolAllocator<>& allocator);

    /// Gives each number in the value the type and value that the parse of its written digits gives, as arrangeQtForm
    /// does, and leaves the rest as it is.
    static void holdNumbersAsWritten(rapidjson::Value& value);
};

} // namespace Vorn::ToolLibraries
