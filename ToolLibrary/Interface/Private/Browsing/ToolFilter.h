#pragma once

#include "Host/Interface/ToolLibraryLocator.h"
#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"

#include <functional>
#include <string_view>

namespace Vorn::ToolLibraries {

/// Turns the filters and the search text of a page request into one test.
///
/// The filters are a JSON array of {"key": a BrowsingKey, "values": [...]}, where the values are
/// - one {"op": ":", "<", ">", "<=" or ">=", "value": number}; with "negated": true, ":" means "differs",
/// - one {"lowerBound": number, "upperBound": number}, both included,
/// - texts, one of which the tool's value must be,
/// - or, for the key "toolIdentifier", any number of {"guid", "libraryUrl"}.
///
/// An element of another shape is ignored.
class ToolFilter {
public:
    using Predicate = std::function<bool(const IndexedTool&, const ToolLibraryLocator& library)>;

    /// The search looks into comment, product id, vendor and name, whatever the spaces and letter case.
    static Predicate createFilterFunction(std::string_view filters, std::string_view search);
};

} // namespace Vorn::ToolLibraries
