/*
 * Reads the text and the properties of one tool from its RapidJSON object, which is either a copy
 * shared through m_copy or lies in a library's document. For a property, the key gives a list of
 * paths, and the first path that ends at a string, int, double or bool decides the answer. The
 * first step of a longer path goes through findSection, which remembers sections for tools read in
 * place.
 */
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
    // Lets an unknown key return a reference too; the caller's loop then has nothing to try.
    static const std::vector<Path> s_none;
    const auto found = s_paths.find(key);
    return found == s_paths.end() ? s_none : found->second;
}

/// Chunks of the copy's pool. The pool's own default is larger than most tools, which would waste memory when a
/// caller keeps many of them.
constexpr std::size_t COPY_CHUNK_BYTES = 4096;

} // namespace

struct RapidJsonTool::Copy {
    explicit Copy(const rapidjson::Value& original) : value(original, allocator) {}

    // Must stay declared before the value, which is built from it and has to be destroyed first.
    rapidjson::MemoryPoolAllocator<> allocator{COPY_CHUNK_BYTES};
    const rapidjson::Value value;
};

RapidJsonTool::RapidJsonTool(const rapidjson::Value* value)
    : RapidJsonTool(std::make_shared<const Copy>(*value), nullptr)
{
}

// The second initialiser must test m_copy, since the parameter has been moved from by then. With a
// copy, `value` is ignored.
RapidJsonTool::RapidJsonTool(std::shared_ptr<const Copy> copy, const rapidjson::Value* value)
    : m_copy(std::move(copy)), m_value(m_copy ? &m_copy->value : value)
{
}

std::unique_ptr<const Tool> RapidJsonTool::inPlace(const rapidjson::Value* value)
{
    return std::unique_ptr<const Tool>(new RapidJsonTool(nullptr, value));
}

std::string RapidJsonTool::toJson() const
{
    return RapidJsonConvert::toString(*m_value);
}

const rapidjson::Value* RapidJsonTool::findSection(std::string_view name) const
{
    if (m_copy) {
        return findMember(*m_value, name);
    }
    for (std::size_t index = 0; index < m_keptSections; ++index) {
        if (m_sections[index].first == name) {
            return m_sections[index].second;
        }
    }
    // A missing section is kept as null, which spares the next scan for it as well. Once all slots
    // are taken, further sections are scanned for each time. The kept name is only a view, so it
    // must outlive the tool, as the names in the static path table do.
    const rapidjson::Value* section = findMember(*m_value, name);
    if (m_keptSections < KEPT_SECTIONS) {
        m_sections[m_keptSections++] = {name, section};
    }
    return section;
}

std::optional<Tool::Property> RapidJsonTool::getRawPropertyImpl(std::string_view key) const
{
    for (const Path& path : pathsOf(key)) {
        if (path.empty()) {
            continue;
        }
        const bool isInSection = path.size() > 1;
        const rapidjson::Value* value = isInSection ? findSection(path.front()) : findMember(*m_value, path.front());
        for (auto name = path.begin() + 1; value && name != path.end(); ++name) {
            value = findMember(*value, *name);
        }
        if (!value) {
            continue;
        }
        // A null, an object or an array matches none of these types, so the next path gets its
        // turn.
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
