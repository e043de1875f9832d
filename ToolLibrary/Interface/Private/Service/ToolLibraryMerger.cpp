/*
 * Works out which tools to delete, create and edit so that a library ends up holding the incoming
 * tools; it changes no library itself. Both lists are grouped by GUID, and the two groupings are
 * then compared GUID by GUID. Because the groups sit in a std::map, the result lists come out in
 * GUID order, with input order kept inside a group.
 */
#include "ToolLibrary/Interface/Private/Service/ToolLibraryMerger.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"

#include <algorithm>
#include <map>

namespace Vorn::ToolLibraries {

namespace {

std::map<Guid, std::vector<LibraryTool>> mapToolsByGuid(const std::vector<LibraryTool>& tools)
{
    std::map<Guid, std::vector<LibraryTool>> byGuid;
    for (const LibraryTool& tool : tools) {
        const Guid guid = tool.tool().getToolId().guid();
        VORN_CHECK_THAT(guid.isValid(), "LibraryTool should have a GUID");
        if (guid.isValid()) {
            byGuid[guid].push_back(tool);
        }
    }
    return byGuid;
}

ToolSpecification toSpecification(const LibraryTool& tool)
{
    ToolSpecification specification;
    Tools::ToolFormatConverter::convert(JsonConvert::toQVariantMap(tool.tool().toJson()), specification, std::nullopt);
    return specification;
}

/// Takes out of `candidates` the one that stands for the library's tool: one that is the same, else the first.
void matchWithExisting(const LibraryTool& existing, std::vector<LibraryTool>& candidates, ToolMergeResult& result)
{
    // Both sides pass through the same conversion to a ToolSpecification, so the comparison is
    // between converted tools and not between their JSON texts.
    const ToolSpecification specification = toSpecification(existing);
    auto match = std::ranges::find_if(
        candidates, [&](const LibraryTool& candidate) { return specification.isSame(toSpecification(candidate), {}); });
    // An identical candidate is dropped without an edit, since the library already holds it. The
    // fallback to the first one needs a non-empty list, which mapToolsByGuid ensures by creating a
    // group only when it adds a tool.
    if (match == candidates.end()) {
        match = candidates.begin();
        result.toEdit.push_back(*match);
    }
    candidates.erase(match);
}

} // namespace

ToolMergeResult ToolLibraryMerger::mergeTools(const std::vector<LibraryTool>& existing,
                                              const std::vector<LibraryTool>& incoming)
{
    const auto oldByGuid = mapToolsByGuid(existing);
    auto newByGuid = mapToolsByGuid(incoming);

    ToolMergeResult result;
    for (const auto& [guid, tools] : oldByGuid) {
        if (!newByGuid.contains(guid)) {
            std::ranges::copy(tools, std::back_inserter(result.toDelete));
        }
    }
    for (auto& [guid, tools] : newByGuid) {
        if (const auto old = oldByGuid.find(guid); old != oldByGuid.end()) {
            VORN_CHECK_THAT(old->second.size() == 1, "Multiple old tools with the same GUID should not be possible");
            matchWithExisting(old->second.front(), tools, result);
        }
        // What is left has no counterpart in the library. With A in the library and a changed A, a
        // second changed A and B incoming, the first A becomes an edit, while the second A and B
        // are created.
        std::ranges::copy(tools, std::back_inserter(result.toCreate));
    }
    return result;
}

} // namespace Vorn::ToolLibraries
