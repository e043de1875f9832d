#pragma once

#include "Host/Utils/Vector.h"

#include <vector>

/// Plane outlines. Angles are in degrees, counter-clockwise from the x axis.
namespace Vorn {

using Polyline = std::vector<Vector2D>;

struct RoundedCorner {
    Vector2D point;
    double radius = 0;
};

/// The vector of length 1 at an angle.
Vector2D direction(double angle);
double angleOf(const Vector2D& vector);
double lengthOf(const Vector2D& vector);

/// Adds the points of an arc of at most one turn, both ends included. A negative sweep runs clockwise.
void appendArc(Polyline& line, const Vector2D& center, double radius, double startAngle, double sweep);

/// The line through the corners. The first and the last stay sharp, and a radius that does not fit is reduced.
Polyline roundCorners(const std::vector<RoundedCorner>& corners);

/// Counter-clockwise.
Polyline convexHull(Polyline points);

} // namespace Vorn
