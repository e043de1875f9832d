#pragma once

#include "Host/Interface/Tool.h"

#include <rapidjson/document.h>

namespace Vorn::ToolLibraries {

/// A tool that is read in place, so only while its library lives and is unchanged. Its text is made when asked for.
class RapidJsonTool : public Tool {
public:
    explicit RapidJsonTool(const rapidjson::Value* value) : m_value(value) {}

    /// With a text that is made already: `toJson`, `clone` and copies then work whatever becomes of the library.
    RapidJsonTool(const rapidjson::Value* value, std::string text)
        : Tool(std::move(text)), m_value(value), m_hasText(true)
    {
    }

    std::string toJson() const override;
    const rapidjson::Value& getRapidJsonValue() const { return *m_value; }

protected:
    std::optional<Property> getRawPropertyImpl(std::string_view key) const override;

private:
    const rapidjson::Value* m_value;
    bool m_hasText = false;
};

} // namespace Vorn::ToolLibraries
