#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidJsonTool.h"

#include "Host/Interface/ToolParameterJSONKeyPaths.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"

#include <unordered_map>

namespace Vorn::ToolLibraries {

namespace {

using Path = ToolParameterJSONKeyPaths::Path;

/// Browsing asks every tool of a library for several values, so the host's ordered table is hashed once.
const std::vector<Path>& pathsOf(std::string_view key)
{
    static const std::unordered_map<std::string_view, std::vector<Path>> s_paths(
        ToolParameterJSONKeyPaths::get().begin(), ToolParameterJSONKeyPaths::get().end());
    static const std::vector<Path> s_none;
    const auto found = s_paths.find(key);
    return found == s_paths.end() ? s_none : found->second;
}

const rapidjson::Value* follow(const rapidjson::Value* value, const Path& path)
{
    for (auto name = path.begin(); value && name != path.end(); ++name) {
        value = findMember(*value, *name);
    }
    return value;
}

} // namespace

std::string RapidJsonTool::toJson() const
{
    return m_hasText ? Tool::toJson() : RapidJsonConvert::toString(*m_value);
}

std::optional<Tool::Property> RapidJsonTool::getRawPropertyImpl(std::string_view key) const
{
    for (const Path& path : pathsOf(key)) {
        const rapidjson::Value* value = follow(m_value, path);
        if (!value) {
            continue;
        }
        if (value->IsString()) {
            return std::string(textOf(*value));
        }
        if (value->IsInt()) {
            return value->GetInt();
        }
        if (value->IsDouble()) {
            return numberProperty(value->GetDouble());
        }
        if (value->IsBool()) {
            return value->GetBool();
        }
    }
    return std::nullopt;
}

} // namespace Vorn::ToolLibraries
