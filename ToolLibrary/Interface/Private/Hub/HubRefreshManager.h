#pragma once

#include "Host/Interface/Results.h"
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCache.h"

namespace Vorn::ToolLibraries {

/// Refreshes the hub's library node and then all below it, and makes one result of the two phases.
class HubRefreshManager {
public:
    /// A failure of the platform is not thrown: it becomes the result of the library node.
    static RefreshHubLibrariesResult executeRefresh(ToolLibraryCache& cache);
};

} // namespace Vorn::ToolLibraries
