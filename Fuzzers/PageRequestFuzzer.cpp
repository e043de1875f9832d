/*
 * Asks a page aggregator for a page of at most one tool, with filters, sort and search text taken
 * from the input. The library behind it is fixed, so only the request varies. Nothing is caught
 * here, so a malformed request must not make the aggregator throw.
 */
#include "Fuzzers/Support/Fuzzer.h"
#include "Fuzzers/Support/Libraries.h"
#include "Host/Core/ToolLibraryVersion.h"
#include "ToolLibrary/Interface/Private/Browsing/ToolPageAggregator.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

namespace Vorn::Fuzzing {

using namespace ToolLibraries;

std::vector<std::string> seeds()
{
    const std::string parameter = R"({"key": "components.indexedProperties.tool_)";
    return {
        "[" + parameter + R"(diameter.normValue", "values": [{"op": ":", "negated": true, "value": 6}]}])",
        "[" + parameter + R"(fluteLength", "values": [{"lowerBound": 1, "upperBound": 20.5}]}])",
        "[" + parameter + R"(type", "values": ["drill", "probe"]}])",
        R"([{"key": "toolIdentifier", "values": [{"guid": "0", "libraryUrl": "library.json"}]}])",
        "[]\n[" + parameter + R"(unit", "order": "asc"}, )" + parameter + R"(diameter", "order": "desc"}])",
        "[]\n[{\"key\": \"components.info.name\", \"order\": \"asc\"}]\n0.5 in",
    };
}

/// The lines are the filters, the sort and the search text.
void fuzz(std::string_view input)
{
    // Parsed on the first run and kept for the later ones.
    static const auto s_library = RapidjsonToolLibrary::fromString(
        libraryText(seedTools(), ToolLibraryVersion::latestVersion()), AbortableImpl());

    // Each cut takes its line off the front of the input, so the order of the two matters. What is
    // left, further line feeds included, is the search text; an input of one line leaves the sort
    // and the search text empty.
    const std::string filters(takeUntil('\n', input));
    const std::string sort(takeUntil('\n', input));
    const ToolPageAggregator aggregator([](const ToolLibraryLocator&) { return s_library; });
    aggregator.fetchPage({{ToolLibraryLocator(L"library.json")}, filters, std::string(input), sort, 0, 1});
}

} // namespace Vorn::Fuzzing
