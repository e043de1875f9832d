#include "Host/Geometry/Solids.h"

#include <cmath>
#include <utility>

namespace Vorn {

namespace {

constexpr int STEPS_PER_TURN = 48;

void addQuad(Mesh& mesh, const Facet::Corner& a, const Facet::Corner& b, const Facet::Corner& c, const Facet::Corner& d)
{
    mesh.push_back({{a, b, c}});
    mesh.push_back({{a, c, d}});
}

/// The outline from the axis back to the axis, without repeated points.
Polyline closeAtAxis(const Polyline& outline)
{
    Polyline closed{{0, outline.front().y}};
    const auto add = [&](const Vector2D& point) {
        constexpr double SHORTEST_EDGE = 1e-9;
        if (lengthOf(point - closed.back()) > SHORTEST_EDGE) {
            closed.push_back(point);
        }
    };
    for (const Vector2D& point : outline) {
        add(point);
    }
    add({0, outline.back().y});
    return closed;
}

/// The normal where an edge meets another: their mean along an arc, and the edge's own at a crease.
Vector2D blendedNormal(const Vector2D& edge, const Vector2D& neighbour)
{
    constexpr double CREASE_ANGLE = 11;
    const double bend = std::remainder(angleOf(neighbour) - angleOf(edge), 360);
    return direction(angleOf(edge) - 90 + (std::abs(bend) < CREASE_ANGLE ? bend / 2 : 0));
}

Facet::Corner turned(const Vector2D& point, const Vector2D& normal, int step)
{
    const Vector2D outwards = direction(360.0 * (step % STEPS_PER_TURN) / STEPS_PER_TURN);
    const auto place = [&](const Vector2D& vector) {
        return Vector3D{vector.x * outwards.x, vector.x * outwards.y, vector.y};
    };
    return {place(point), place(normal)};
}

Facet::Corner lifted(const Vector2D& point, double z, const Vector3D& normal)
{
    return {{point.x, point.y, z}, normal};
}

} // namespace

Mesh revolve(const Polyline& outline)
{
    Mesh mesh;
    const Polyline points = outline.empty() ? Polyline() : closeAtAxis(outline);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2D& start = points[i];
        const Vector2D& end = points[i + 1];
        const Vector2D edge = end - start;
        const Vector2D startNormal = blendedNormal(edge, i > 0 ? start - points[i - 1] : edge);
        const Vector2D endNormal = blendedNormal(edge, i + 2 < points.size() ? points[i + 2] - end : edge);
        for (int step = 0; step < STEPS_PER_TURN; ++step) {
            addQuad(mesh, turned(start, startNormal, step), turned(start, startNormal, step + 1),
                    turned(end, endNormal, step + 1), turned(end, endNormal, step));
        }
    }
    return mesh;
}

Mesh loft(const Polyline& lower, double lowerZ, const Polyline& upper, double upperZ)
{
    constexpr Vector3D UP{0, 0, 1};
    constexpr Vector3D DOWN{0, 0, -1};
    Mesh mesh;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const std::size_t next = (i + 1) % upper.size();
        mesh.push_back({{lifted(upper[0], upperZ, UP), lifted(upper[i], upperZ, UP), lifted(upper[next], upperZ, UP)}});
        mesh.push_back(
            {{lifted(lower[0], lowerZ, DOWN), lifted(lower[next], lowerZ, DOWN), lifted(lower[i], lowerZ, DOWN)}});

        const Vector2D outwards = direction(angleOf(upper[next] - upper[i]) - 90);
        const Vector2D overhang = upper[i] - lower[i];
        const Vector2D tilt = direction(angleOf({upperZ - lowerZ, overhang.x * outwards.x + overhang.y * outwards.y}));
        const Vector3D normal{outwards.x * tilt.x, outwards.y * tilt.x, -tilt.y};
        addQuad(mesh, lifted(lower[i], lowerZ, normal), lifted(lower[next], lowerZ, normal),
                lifted(upper[next], upperZ, normal), lifted(upper[i], upperZ, normal));
    }
    return mesh;
}

void mirror(Mesh& mesh)
{
    for (Facet& facet : mesh) {
        for (Facet::Corner& corner : facet.corners) {
            corner.position.x = -corner.position.x;
            corner.normal.x = -corner.normal.x;
        }
        std::swap(facet.corners[1], facet.corners[2]);
    }
}

} // namespace Vorn
