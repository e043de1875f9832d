#include "Host/Geometry/Polyline.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Vorn {

namespace {

/// Positive where the way through the three points turns left.
double turnAt(const Vector2D& from, const Vector2D& corner, const Vector2D& to)
{
    const Vector2D in = corner - from;
    const Vector2D out = to - corner;
    return in.x * out.y - in.y * out.x;
}

void appendFillet(Polyline& line, const RoundedCorner& corner, const Vector2D& next)
{
    const Vector2D in = corner.point - line.back();
    const Vector2D out = next - corner.point;
    const double sweep = std::remainder(angleOf(out) - angleOf(in), 360);
    const double setbackPerRadius = std::tan(qDegreesToRadians(std::abs(sweep)) / 2);
    const double setback = std::min({corner.radius * setbackPerRadius, lengthOf(in), lengthOf(out)});
    if (!(setback > 0)) {
        line.push_back(corner.point);
        return;
    }
    const double radius = setback / setbackPerRadius;
    const double startAngle = angleOf(in) - std::copysign(90, sweep);
    const Vector2D start = corner.point - direction(angleOf(in)) * setback;
    appendArc(line, start - direction(startAngle) * radius, radius, startAngle, sweep);
}

} // namespace

Vector2D direction(double angle)
{
    return {std::cos(qDegreesToRadians(angle)), std::sin(qDegreesToRadians(angle))};
}

double angleOf(const Vector2D& vector)
{
    return qRadiansToDegrees(std::atan2(vector.y, vector.x));
}

double lengthOf(const Vector2D& vector)
{
    return std::hypot(vector.x, vector.y);
}

void appendArc(Polyline& line, const Vector2D& center, double radius, double startAngle, double sweep)
{
    constexpr double LONGEST_STEP = 10;
    // Long, shallow arcs are the whole point of a circle segment cutter.
    constexpr int FEWEST_STEPS = 6;
    if (!(std::abs(sweep) <= 360)) {
        return;
    }
    const int steps = std::max(FEWEST_STEPS, qCeil(std::abs(sweep) / LONGEST_STEP));
    for (int step = 0; step <= steps; ++step) {
        line.push_back(center + direction(startAngle + sweep * step / steps) * radius);
    }
}

Polyline roundCorners(const std::vector<RoundedCorner>& corners)
{
    Polyline line;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (i == 0 || i + 1 == corners.size()) {
            line.push_back(corners[i].point);
        } else {
            appendFillet(line, corners[i], corners[i + 1].point);
        }
    }
    return line;
}

Polyline convexHull(Polyline points)
{
    std::erase_if(points, [](const Vector2D& point) { return !std::isfinite(point.x + point.y); });
    std::ranges::sort(points, {}, [](const Vector2D& point) { return std::pair(point.x, point.y); });

    // The lower chain from left to right, then the upper one back.
    Polyline hull;
    for (int pass = 0; pass < 2 && !points.empty(); ++pass) {
        const std::size_t chainStart = hull.size();
        for (const Vector2D& point : points) {
            while (hull.size() >= chainStart + 2 && turnAt(hull[hull.size() - 2], hull.back(), point) <= 0) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

} // namespace Vorn
