/*
 * Holds the process's one slot for the hub platform and hands out its content, or an error result
 * while it is empty.
 */
#include "Host/Hub/ToolLibraryWrappers.h"

namespace Vorn {

namespace Hub = Jb::HubLibrariesCache;

Setting<std::shared_ptr<IPlatformLibrariesInterface>>& ToolLibraryWrappers::installedPlatform()
{
    // Constructed on the first call, so code that runs during static initialisation can use it
    // too.
    static Setting<std::shared_ptr<IPlatformLibrariesInterface>> s_platform;
    return s_platform;
}

Hub::Result<SafePointer<IPlatformLibrariesInterface>> ToolLibraryWrappers::getPlatformLibrariesInterface()
{
    const auto platform = installedPlatform().get();
    if (!platform) {
        return Jb::make_unexpected(Hub::Error(std::make_shared<Hub::Exception>("No hub platform is installed")));
    }
    return SafePointer(platform.get());
}

} // namespace Vorn
