#pragma once

#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Vorn::ToolLibraries {

/// Turns the sort description of a page request into one order of tools.
///
/// The description is a JSON array of {"key": a BrowsingKey, "order": "asc", or anything else for descending}. Other
/// elements are ignored, and the GUID decides between tools that no key tells apart.
class ToolSorter {
public:
    /// Whether the first tool comes before the second. Throws std::runtime_error for values of different kinds.
    using Predicate = std::function<bool(const std::unique_ptr<IndexedTool>&, const std::unique_ptr<IndexedTool>&)>;

    static Predicate createSortFunction(std::string_view sortState);

    /// Whether the order of a description may throw: when it compares the values of a parameter as they are, whose
    /// kinds may differ. Only then must every tool be compared with its neighbours.
    static bool mayFail(std::string_view sortState);
};

} // namespace Vorn::ToolLibraries
