/*
 * Builds the insert and holder meshes of a turning tool from its dimensions. insertFace outlines
 * the rake face with its sharp cutting corner at the origin, insertDirection tells which way the
 * centre must lie from there, and turnedBy turns the face about that corner. Copies of the
 * outline, shrunk about its centre, give the insert's underside and the seat, to which holderMesh
 * adds head and shank. The layout stays left-handed until the last step, where a right-handed tool
 * is mirrored.
 */
#include "Host/Rendering/TurningToolMesh.h"

#include "Host/Geometry/Solids.h"
#include "Host/NC/HolderStyle.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Vorn {

namespace {

using enum ToolGeometry::HolderType;

/// The rake face of an insert. Before it is set into its holder, its cutting corner points towards -x.
struct InsertFace {
    Polyline outline;
    Vector2D center;
    // In degrees; 180 stands for the straight front edge of a blade.
    double cornerAngle;
};

/// Rounds every corner of a counter-clockwise polygon.
Polyline roundedPolygon(const Polyline& points, double radius)
{
    // The path starts and ends in the middle of the closing side, so that each real corner lies
    // inside it and gets rounded; the repeated end point is dropped afterwards.
    const Vector2D seam = (points.front() + points.back()) * 0.5;
    std::vector<RoundedCorner> corners{{seam}};
    for (const Vector2D& point : points) {
        corners.push_back({point, radius});
    }
    corners.push_back({seam});
    Polyline outline = roundCorners(corners);
    outline.pop_back();
    return outline;
}

/// The polygon around the inscribed circle in which the two corner angles alternate.
InsertFace polygonFace(double diameter, ToolGeometry::InsertCorners angles, double cornerRadius)
{
    // From the centre to a corner whose two sides touch the inscribed circle: a diameter of 12 and
    // a corner of 60 degrees give 6 / sin 30 = 12.
    const auto distance = [&](double angle) { return diameter / 2 / std::sin(qDegreesToRadians(angle) / 2); };
    const Vector2D center{distance(angles.first), 0};
    // The exterior angles add up to 360 degrees: corners of 80 and 100 average 90 and give 4
    // corners, while 60 and 60 give 3.
    const int count = qRound(360 / (180 - (angles.first + angles.second) / 2));
    Polyline points;
    for (int i = 0; i < count; ++i) {
        points.push_back(center + direction(180 + 360.0 * i / count) * distance(i % 2 ? angles.second : angles.first));
    }
    return {roundedPolygon(points, cornerRadius), center, angles.first};
}

InsertFace bladeFace(const ToolGeometry& tool)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    const double side = turning.grooveWidth / 2;
    // A round blade ends in half circles of radius `side`, which need at least the groove width in
    // length.
    const double length = std::max(tool.getOverallLength(), turning.grooveWidth);
    const bool round = turning.insertType == ToolGeometry::INSERT_GROOVE_ROUND;
    const double radius = round ? side : std::min(tool.getCornerRadius(), side);
    return {roundedPolygon({{0, -side}, {length, -side}, {length, side}, {0, side}}, radius), {length / 2, 0}, 180};
}

InsertFace insertFace(const ToolGeometry& tool)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    const double diameter = tool.getDiameter();
    if (tool.getType() == ToolGeometry::TURNING_GROOVING) {
        return bladeFace(tool);
    }
    if (tool.getType() == ToolGeometry::TURNING_THREADING) {
        const bool round = tool.getThreadTipType() == ToolGeometry::THREAD_TIP_ROUND;
        return polygonFace(diameter, {60, 60}, round ? tool.getThreadTipRadius() : 0);
    }
    if (turning.insertType == ToolGeometry::INSERT_R) {
        // Rounding a square by half its width leaves its inscribed circle; the origin stays at the
        // square's corner, outside the circle.
        return polygonFace(diameter, {90, 90}, diameter / 2);
    }
    // At 0 or 180 degrees, one of the two corners would lie infinitely far away.
    if (ToolGeometry::isCustomInsert(turning.insertType) && turning.insertAngle > 0 && turning.insertAngle < 180) {
        return polygonFace(diameter, {turning.insertAngle, 180 - turning.insertAngle}, tool.getCornerRadius());
    }
    return polygonFace(diameter, ToolGeometry::insertTypeCorners(turning.insertType), tool.getCornerRadius());
}

/// The direction from the cutting corner to the insert's centre.
double insertDirection(const ToolGeometry& tool, double cornerAngle)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    HolderStyle style{turning.holderType, turning.leadingAngle,
                      tool.getType() == ToolGeometry::TURNING_BORING || (turning.endCutting && !turning.sideCutting)};
    if (const HolderStyle* standard = HolderStyle::find(style.type)) {
        style = *standard;
    } else if (style.type != HOLDER_CUSTOM) {
        const bool crosswise = style.type == HOLDER_GROOVE_INTERNAL || style.type == HOLDER_GROOVE_FACE ||
                               style.type == HOLDER_THREAD_FACE ||
                               (tool.getType() == ToolGeometry::TURNING_THREADING && turning.internalThread);
        return crosswise ? 0 : 90;
    }
    // Half the corner angle lies on either side of the result. With an approach angle of 95 and a
    // corner of 80, both forms give 45, so the two edges leave the corner at 5 and 85 degrees from
    // the x axis.
    return style.endCutting ? style.approachAngle - 90 + cornerAngle / 2 : 180 - style.approachAngle - cornerAngle / 2;
}

InsertFace turnedBy(InsertFace face, double angle)
{
    const auto turn = [&](const Vector2D& point) {
        return direction(angle) * point.x + direction(angle + 90) * point.y;
    };
    std::ranges::transform(face.outline, face.outline.begin(), turn);
    face.center = turn(face.center);
    return face;
}

Polyline shrunk(const InsertFace& face, double factor)
{
    Polyline outline;
    for (const Vector2D& point : face.outline) {
        outline.push_back(face.center + (point - face.center) * factor);
    }
    return outline;
}

/// How much smaller the relief angle makes the insert's underside.
double undersideFactor(const ToolGeometry& tool)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    const double size = tool.getType() == ToolGeometry::TURNING_GROOVING ? tool.getOverallLength() : tool.getDiameter();
    const double relief = turning.thickness * std::tan(qDegreesToRadians(turning.reliefAngle));
    // The relief sets the underside back on both sides: 4 thick at 7 degrees gives 0.49 a side, so
    // a size of 10 yields a factor of 0.90.
    return size > 0 ? std::clamp(1 - 2 * relief / size, 0.5, 1.0) : 1;
}

/// The cutting edge of a round bar lies at the height of its axis.
Mesh roundShank(double axisX, double diameter, double start, double end)
{
    Mesh mesh = revolve({{diameter / 2, start}, {diameter / 2, end}});
    for (Facet& facet : mesh) {
        for (auto& [position, normal] : facet.corners) {
            // A quarter turn about x, not a mirroring, so the facets keep their winding; z becomes
            // y, along the shank.
            position = {axisX + position.x, position.z, -position.y};
            normal = {normal.x, normal.z, -normal.y};
        }
    }
    return mesh;
}

/// The seat under the insert, the head that joins the rear of the seat to the shank, and the shank.
Mesh holderMesh(const TurningToolParameterization& turning, const InsertFace& face, const Polyline& seat)
{
    const double back = turning.cuttingWidth;
    const double front = back - turning.shankWidth;
    const double start = turning.holderHeadLength;
    const double end = std::max(turning.holderOverallLength, start);

    // On a bar, the head has to stay inside the circle.
    const double inset = turning.roundShank ? turning.shankWidth / 8 : 0;
    const double depth = turning.roundShank ? turning.shankWidth / 3 : turning.shankHeight;
    // Leaves at least a quarter of the thickness under the insert for seat and head: an insert 4
    // thick puts the bottom at -5 or lower.
    const double bottom = -std::max(depth, 1.25 * turning.thickness);

    Polyline head{{front + inset, start}, {back - inset, start}};
    // Only seat points at least as far from the cutting corner as the insert's centre join the
    // head, so its hull does not widen towards the cutting corner.
    std::ranges::copy_if(seat, std::back_inserter(head),
                         [&](const Vector2D& point) { return lengthOf(point) >= lengthOf(face.center); });

    Mesh mesh = turning.roundShank ? roundShank((front + back) / 2, turning.shankWidth, start, end)
                                   : extrude({{front, start}, {back, start}, {back, end}, {front, end}}, bottom, 0);
    for (const Polyline& part : {seat, convexHull(head)}) {
        std::ranges::copy(extrude(part, bottom, -turning.thickness), std::back_inserter(mesh));
    }
    return mesh;
}

} // namespace

TurningToolMesh makeTurningToolMesh(const ToolGeometry& tool)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    const InsertFace loose = insertFace(tool);
    const InsertFace face = turnedBy(loose, insertDirection(tool, loose.cornerAngle));
    const double underside = undersideFactor(tool);

    TurningToolMesh mesh{loft(shrunk(face, underside), -turning.thickness, face.outline, 0), {}};
    if (turning.holderType != HOLDER_NONE) {
        constexpr double SEAT_FACTOR = 0.92;
        // At 0.92 of the underside, the seat stays within the insert's footprint.
        mesh.holder = holderMesh(turning, face, shrunk(face, underside * SEAT_FACTOR));
    }
    // All of the above is laid out for the left hand.
    if (turning.hand == ToolGeometry::HAND_RIGHT) {
        mirror(mesh.insert);
        mirror(mesh.holder);
    }
    return mesh;
}

} // namespace Vorn
