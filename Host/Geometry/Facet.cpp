#include "Host/Geometry/Facet.h"

#include <cmath>

namespace Vorn {

namespace {

Vector3D between(const Vector3D& from, const Vector3D& to)
{
    return {to.x - from.x, to.y - from.y, to.z - from.z};
}

} // namespace

bool Facet::isDegenerate() const
{
    constexpr double SMALLEST_AREA = 1e-14;
    const Vector3D a = between(corners[0].position, corners[1].position);
    const Vector3D b = between(corners[0].position, corners[2].position);
    const double area = std::hypot(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x) / 2;
    return !std::isfinite(area) || area < SMALLEST_AREA;
}

} // namespace Vorn
