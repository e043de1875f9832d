#pragma once

#include "Host/Geometry/Polyline.h"
#include "Host/NC/ToolGeometry.h"

namespace Vorn {

/// The outline of what cuts or touches on a round tool, from its tip at the origin to the top of its flutes: x is the
/// radius and y the height. Never empty, whatever the dimensions.
Polyline getCutterOutline(const ToolGeometry& tool);

} // namespace Vorn
