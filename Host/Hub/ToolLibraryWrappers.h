#pragma once

#include "Host/Hub/IPlatformLibrariesInterface.h"
#include "Host/Platform/Setting.h"

#include <memory>

namespace Vorn {

/// The way to the hub platform.
class HOST_EXPORT ToolLibraryWrappers {
public:
    /// There is no hub until the application installs one, which must outlive the tool library service.
    static Setting<std::shared_ptr<IPlatformLibrariesInterface>>& installedPlatform();

    static Jb::HubLibrariesCache::Result<SafePointer<IPlatformLibrariesInterface>> getPlatformLibrariesInterface();
};

} // namespace Vorn
