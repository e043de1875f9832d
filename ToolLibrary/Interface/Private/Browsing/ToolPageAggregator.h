#pragma once

#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Interface/ToolLibraryLocator.h"
#include "Host/Interface/ToolPage.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSource.h"

#include <functional>
#include <memory>

namespace Vorn::ToolLibraries {

/// Answers page requests on the caller's thread. Each library is filtered and sorted on its own, and the window is cut
/// out of one running count over all of them. Libraries after the end of the window are neither read nor counted.
class ToolPageAggregator {
public:
    /// Never gives null. An Exception that it throws becomes that library's entry in the page.
    using LibraryGetter = std::function<std::shared_ptr<ToolSource>(const ToolLibraryLocator&)>;

    explicit ToolPageAggregator(LibraryGetter getLibrary);

    /// Throws std::runtime_error when a library is to be sorted by values of different kinds.
    std::unique_ptr<ToolPage> fetchPage(const ToolPageRequest& request) const;

private:
    struct Query;
    Json::Value fetchToolsInPage(const ToolLibraryLocator& library, Query& query) const;

    LibraryGetter m_getLibrary;
    int m_latestVersion = ToolLibraryVersion::latestVersion();
};

} // namespace Vorn::ToolLibraries
