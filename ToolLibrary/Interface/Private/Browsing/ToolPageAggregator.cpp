#include "ToolLibrary/Interface/Private/Browsing/ToolPageAggregator.h"

#include "Host/Interface/Exception.h"
#include "Host/Interface/Results.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Interface/Private/Browsing/ToolFilter.h"
#include "ToolLibrary/Interface/Private/Browsing/ToolSorter.h"
#include "ToolLibrary/Interface/Private/Browsing/ToolTypeRecorder.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Vorn::ToolLibraries {

namespace {

std::vector<std::unique_ptr<IndexedTool>>
fetchToolsInLibrary(const ToolSource& source, const ToolLibraryLocator& library, const ToolFilter::Predicate& filter,
                    const ToolSorter::Predicate& sorter, std::size_t paged, int& count)
{
    std::vector<std::unique_ptr<IndexedTool>> tools;
    // Most tools fail the filter, and so never leave the stack.
    const auto keepIfPassing = [&](IndexedTool&& tool) {
        ++count;
        if (filter(tool, library)) {
            tool.keepForOrdering();
            tools.push_back(std::make_unique<IndexedTool>(std::move(tool)));
        }
    };
    // The page holds the library, and no edit overlaps a page.
    const auto* document = dynamic_cast<const RapidjsonToolLibrary*>(&source);
    if (document) {
        const std::shared_ptr<LibraryFacts> facts = LibraryFacts::of(*document);
        const unsigned size = document->numberOfTools();
        for (unsigned position = 0; position < size; ++position) {
            keepIfPassing(IndexedTool(*document, facts, position));
        }
    } else {
        forEachToolInPlace(source, [&](std::unique_ptr<const Tool> tool) {
            if (tool) {
                keepIfPassing(IndexedTool(std::move(tool)));
            }
        });
    }
    // The algorithms copy their predicate at every level.
    if (document && paged < tools.size()) {
        // Within a document every tool has a GUID of its own, so that the order knows no ties, and the tools before
        // the end of the window come out as a stable sort of all of them would put them.
        std::partial_sort(tools.begin(), tools.begin() + static_cast<std::ptrdiff_t>(paged), tools.end(),
                          std::cref(sorter));
    } else {
        std::stable_sort(tools.begin(), tools.end(), std::cref(sorter));
    }
    return tools;
}

} // namespace

/// One request, and what it has met so far.
struct ToolPageAggregator::Query {
    explicit Query(const ToolPageRequest& request)
        : filter(ToolFilter::createFilterFunction(request.filtersState(), request.searchQuery())),
          sorter(ToolSorter::createSortFunction(request.sortState())),
          mayFailToSort(ToolSorter::mayFail(request.sortState())),
          windowStart(request.pageOffset()),
          windowEnd(windowStart + request.pageLimit())
    {
    }

    /// How many of the next library's tools the page needs in order. All, when the order may fail for some of them.
    std::size_t toolsToOrder() const
    {
        return mayFailToSort ? std::numeric_limits<std::size_t>::max()
                             : static_cast<std::size_t>(std::max<std::int64_t>(windowEnd - matched, 0));
    }

    ToolFilter::Predicate filter;
    ToolSorter::Predicate sorter;
    bool mayFailToSort;
    std::int64_t windowStart;
    std::int64_t windowEnd;

    ToolTypeRecorder types;
    int matched = 0;
    int total = 0;
};

ToolPageAggregator::ToolPageAggregator(LibraryGetter getLibrary) : m_getLibrary(std::move(getLibrary))
{
    VORN_CHECK_THAT(m_getLibrary, "EXPECTS:getLibrary");
}

std::unique_ptr<ToolPage> ToolPageAggregator::fetchPage(const ToolPageRequest& request) const
{
    Query query(request);
    Json::Value tools;
    bool full = false;
    for (const ToolLibraryLocator& library : request.libraryIds()) {
        tools[library.toUtf8()] = full ? Json::Value(Json::arrayValue) : fetchToolsInPage(library, query);
        // One match beyond the window tells the dialog that another page follows.
        full = query.matched > query.windowEnd;
    }
    return ToolPage::make(std::move(tools), query.types.getRecordedToolTypes(), request.pageLimit(),
                          request.pageOffset(), query.matched, query.total, m_latestVersion);
}

Json::Value ToolPageAggregator::fetchToolsInPage(const ToolLibraryLocator& library, Query& query) const
{
    std::shared_ptr<ToolSource> source;
    try {
        source = m_getLibrary(library);
    } catch (const Exception& error) {
        return ErrorResult::createPayload(error.what(), error.translatedWhat());
    }
    VORN_CHECK_THAT(source->getVersion() == m_latestVersion,
                    "Tool library should have been migrated to the latest version already");

    std::vector<std::unique_ptr<IndexedTool>> inWindow;
    for (auto& tool :
         fetchToolsInLibrary(*source, library, query.filter, query.sorter, query.toolsToOrder(), query.total)) {
        ++query.matched;
        query.types.addToolType(tool->getType());
        if (query.windowStart < query.matched && query.matched <= query.windowEnd) {
            inWindow.push_back(std::move(tool));
        } else {
            // The window's JSON takes the place of the others.
            tool.reset();
        }
    }
    Json::Value window(Json::arrayValue);
    for (const auto& tool : inWindow) {
        window.append(tool->getTool().getToolValue());
    }
    return window;
}

} // namespace Vorn::ToolLibraries
