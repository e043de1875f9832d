#pragma once

#include "Host/Geometry/Facet.h"
#include "Host/Geometry/Polyline.h"

namespace Vorn {

/// The closed solid that an outline sweeps about the z axis. Its x is the radius and its y the height, and it runs from
/// the bottom to the top.
Mesh revolve(const Polyline& outline);

/// The closed solid between two convex, counter-clockwise polygons whose corners correspond.
Mesh loft(const Polyline& lower, double lowerZ, const Polyline& upper, double upperZ);

inline Mesh extrude(const Polyline& polygon, double lowerZ, double upperZ)
{
    return loft(polygon, lowerZ, polygon, upperZ);
}

/// Turns x into -x.
void mirror(Mesh& mesh);

} // namespace Vorn
