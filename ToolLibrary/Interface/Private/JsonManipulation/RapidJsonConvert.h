#pragma once

#include <QVariant>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>

#include <string>
#include <string_view>
#include <utility>

namespace Vorn::ToolLibraries {

/// Below this magnitude a double can hold every whole number.
constexpr double WHOLE_DOUBLES_END = 0x1p53;

/// RapidJSON values to and from variants and compact text.
class RapidJsonConvert {
public:
    /// What JSON cannot hold, such as an infinite number, becomes null.
    static rapidjson::Value fromQVariant(const QVariant& value, rapidjson::MemoryPoolAllocator<>& allocator);

    /// Every number becomes a double, except an integer so large that this could change it.
    static QVariant toQVariant(const rapidjson::Value& value);

    static std::string toString(const rapidjson::Value& value);
    static void toString(const rapidjson::Value& value, rapidjson::StringBuffer& buffer);
};

/// The whole text of a string value.
inline std::string_view textOf(const rapidjson::Value& string)
{
    return {string.GetString(), string.GetStringLength()};
}

/// Null when the value is no object or has no such member. Of several with one name the last counts, as it does when
/// the object is converted or saved.
inline const rapidjson::Value* findMember(const rapidjson::Value& object, std::string_view name)
{
    if (object.IsObject()) {
        for (auto member = object.MemberEnd(); member != object.MemberBegin();) {
            if (textOf((--member)->name) == name) {
                return &member->value;
            }
        }
    }
    return nullptr;
}

/// Gives the object one member of that name, after those that it keeps. `name` must outlive the object, as a literal
/// does.
inline void setMember(rapidjson::Value& object, const char* name, rapidjson::Value value,
                      rapidjson::MemoryPoolAllocator<>& allocator)
{
    object.EraseMember(name);
    object.AddMember(rapidjson::StringRef(name), value, allocator);
}

inline void setMember(rapidjson::Document& object, const char* name, rapidjson::Value value)
{
    setMember(object, name, std::move(value), object.GetAllocator());
}

} // namespace Vorn::ToolLibraries
