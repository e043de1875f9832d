/*
 * Answers whether optional features are on, asking the feature flag or the installed platform anew
 * at each call, so an answer may change between calls.
 */
#include "Host/Core/ToolLibraryV4.h"

#include "Host/Core/FeatureFlag.h"
#include "Host/Hub/ToolLibraryWrappers.h"

namespace Vorn {

bool ToolLibraryV4::tool3DGeometryIsEnabled(ToolGeometry::Type type)
{
    return (ToolGeometry::isTurning(type) || ToolGeometry::isToolBlockOnly(type)) &&
           FeatureFlag::enabled(FeatureFlag::TOOL_3D_GEOMETRY);
}

bool ToolLibraryV4::platformHubToolLibrariesIsEnabled()
{
    return ToolLibraryWrappers::installedPlatform().get() != nullptr;
}

} // namespace Vorn
