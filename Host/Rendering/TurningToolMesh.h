#pragma once

#include "Host/Geometry/Facet.h"
#include "Host/NC/ToolGeometry.h"

namespace Vorn {

/// A turning tool whose cutting corner lies at the origin, its rake face in the plane z = 0 and its shank along y.
/// A right-handed one cuts towards +x, a left-handed one towards -x.
struct TurningToolMesh {
    Mesh insert;
    /// Empty for an insert without a holder.
    Mesh holder;
};

TurningToolMesh makeTurningToolMesh(const ToolGeometry& tool);

} // namespace Vorn
