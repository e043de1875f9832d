#pragma once

#include "Host/Interface/Tool.h"

#include <rapidjson/document.h>

#include <string>
#include <utility>

namespace Vorn::ToolLibraries {

/// A tool together with the object that its text was written from, which is what RapidJsonParser would read from the
/// text. A library document takes the object as it is rather than parse the text again. The object must outlive the
/// tool, which is therefore handed only to the sink that stores it; copies of it are plain tools.
class ParsedTool final : public Tool {
public:
    ParsedTool(std::string json, const rapidjson::Value& object) : Tool(std::move(json)), m_object(object) {}

    const rapidjson::Value& object() const { return m_object; }

private:
    const rapidjson::Value& m_object;
};

} // namespace Vorn::ToolLibraries
