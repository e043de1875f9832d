#include "Host/Interface/Tool.h"

#include "Host/Interface/ToolParameterJSONKeyPaths.h"
#include "Host/Platform/MinifiedJsonCpp.h"
#include "Host/Utils/Messages.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace Vorn::ToolLibraries {

/// The text of a tool and, once someone has asked, its value. Copies of the tool share it across threads.
class Tool::Content {
public:
    explicit Content(std::string text) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }

    const Json::Value& value() const
    {
        std::call_once(m_parsed, [this] { m_value = MinifiedJsonCpp::parse(m_text); });
        return m_value;
    }

private:
    std::string m_text;
    mutable std::once_flag m_parsed;
    mutable Json::Value m_value;
};

namespace {

const Json::Value& follow(const Json::Value& tool, const ToolParameterJSONKeyPaths::Path& path)
{
    const Json::Value* value = &tool;
    for (const std::string_view name : path) {
        value = value->isObject() ? value->find(name.data(), name.data() + name.size()) : nullptr;
        if (!value) {
            return Json::Value::nullSingleton();
        }
    }
    return *value;
}

template <class T>
std::optional<T> take(std::optional<Tool::Property> property)
{
    T* value = property ? std::get_if<T>(&*property) : nullptr;
    return value ? std::optional(std::move(*value)) : std::nullopt;
}

} // namespace

Tool::Tool(std::string json) : m_content(std::make_shared<Content>(std::move(json))) {}

Tool::Tool(const Tool& other) : JSONSerializable(other), m_content(other.content()) {}

Tool& Tool::operator=(const Tool& other)
{
    m_content = other.content();
    return *this;
}

std::shared_ptr<const Tool::Content> Tool::content() const
{
    return m_content ? m_content : std::make_shared<Content>(toJson());
}

std::unique_ptr<Tool> Tool::fromJson(std::string json)
{
    return std::make_unique<Tool>(std::move(json));
}

std::unique_ptr<Tool> Tool::clone() const
{
    return std::make_unique<Tool>(*this);
}

std::string Tool::toJson() const
{
    return m_content->text();
}

Json::Value Tool::getToolValue() const
{
    return MinifiedJsonCpp::parse(toJson());
}

std::optional<std::string> Tool::getString(std::string_view key) const
{
    return take<std::string>(getRawProperty(key));
}

std::optional<std::wstring> Tool::getWString(std::string_view key) const
{
    const std::optional<std::string> text = getString(key);
    return text ? std::optional(Messages::fromUTF8ToWideUnicode(*text)) : std::nullopt;
}

std::optional<double> Tool::getDouble(std::string_view key) const
{
    std::optional<Property> property = getRawProperty(key);
    if (property && std::holds_alternative<int>(*property)) {
        return std::get<int>(*property);
    }
    return take<double>(std::move(property));
}

std::optional<int> Tool::getInt(std::string_view key) const
{
    return take<int>(getRawProperty(key));
}

std::optional<Tool::Property> Tool::getRawPropertyImpl(std::string_view key) const
{
    const auto& keyPaths = ToolParameterJSONKeyPaths::get();
    const auto paths = keyPaths.find(key);
    if (paths == keyPaths.end()) {
        return std::nullopt;
    }
    for (const auto& path : paths->second) {
        const Json::Value& value = follow(m_content->value(), path);
        if (value.isString()) {
            return value.asString();
        }
        if (value.isNumeric()) {
            return numberProperty(value.asDouble());
        }
        if (value.isBool()) {
            return value.asBool();
        }
    }
    return std::nullopt;
}

Tool::Property Tool::numberProperty(double number)
{
    using Limits = std::numeric_limits<int>;
    if (number >= Limits::min() && number <= Limits::max() && std::round(number) == number) {
        return static_cast<int>(number);
    }
    return number;
}

std::string LibraryTool::toJson() const
{
    Json::Value json;
    json["libraryUrl"] = m_library.toUtf8();
    json["tool"] = m_tool.getToolValue();
    return MinifiedJsonCpp::write(json);
}

} // namespace Vorn::ToolLibraries
