#pragma once

#include "Host/Export.h"
#include "Host/NC/ToolGeometry.h"

namespace Vorn {

/// Which of the tool library's optional features are in use.
class HOST_EXPORT ToolLibraryV4 {
public:
    /// Turning tools and tool blocks carry a 3D geometry while the feature flag "tool-3D-geometry" is on.
    static bool tool3DGeometryIsEnabled(ToolGeometry::Type type);

    /// Hub libraries are on while a hub platform is installed.
    static bool platformHubToolLibrariesIsEnabled();
};

} // namespace Vorn
