#include "Host/Rendering/CutterOutline.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Vorn {

namespace {

double radiusOf(const ToolGeometry& tool)
{
    return tool.getDiameter() / 2;
}

double tanDegrees(double angle)
{
    return std::tan(qDegreesToRadians(angle));
}

/// How far a cone with this angle between flank and axis rises while it widens. Without an angle it is flat.
double riseOfCone(double widening, double flankAngle)
{
    return widening > 0 && flankAngle > 0 && flankAngle < 90 ? widening / tanDegrees(flankAngle) : 0;
}

/// Goes straight on to the top of the flutes.
Polyline withFlutes(Polyline tip, const ToolGeometry& tool)
{
    tip.push_back({tip.back().x, std::max(tip.back().y, tool.getFluteLength())});
    return tip;
}

/// A flat end and a straight flank, which leans inwards at a negative angle.
Polyline endMill(const ToolGeometry& tool, double cornerRadius, double flankAngle = 0)
{
    const double radius = radiusOf(tool);
    const double height = std::max(tool.getFluteLength(), cornerRadius);
    const double topRadius = std::max(radius + height * tanDegrees(flankAngle), radius / 10);
    return roundCorners({{{0, 0}}, {{radius, 0}, cornerRadius}, {{topRadius, height}}});
}

Polyline taperedBall(const ToolGeometry& tool)
{
    const double radius = tool.getCornerRadius() > 0 ? tool.getCornerRadius() : radiusOf(tool);
    Polyline outline{{0, 0}};
    appendArc(outline, {0, radius}, radius, -90, 90 - tool.getTaperAngle());
    const double rise = std::max(tool.getFluteLength() - outline.back().y, 0.0);
    outline.push_back(outline.back() + Vector2D{rise * tanDegrees(tool.getTaperAngle()), rise});
    return outline;
}

Polyline slotMill(const ToolGeometry& tool)
{
    const double height = tool.getFluteLength();
    const double corner = std::min(tool.getCornerRadius(), height / 2);
    const double radius = radiusOf(tool);
    return roundCorners({{{0, 0}}, {{radius, 0}, corner}, {{radius, height}, corner}, {{radius - corner, height}}});
}

Polyline faceMill(const ToolGeometry& tool)
{
    const double radius = radiusOf(tool);
    const double outerRadius = std::max(tool.getMaximumCutterDiameter() / 2, radius);
    const double rise = riseOfCone(outerRadius - radius, tool.getTaperAngle());
    if (rise == 0) {
        const double height = std::max(tool.getFluteLength(), tool.getCornerRadius());
        return roundCorners({{{0, 0}}, {{outerRadius, 0}, tool.getCornerRadius()}, {{outerRadius, height}}});
    }
    return roundCorners({{{0, 0}},
                         {{radius, 0}, tool.getCornerRadius()},
                         {{outerRadius, rise}, tool.getUpperRadius()},
                         {{outerRadius, std::max(rise, tool.getFluteLength())}}});
}

/// Its diameter is that of the pilot, from which the hollow arc widens.
Polyline radiusMill(const ToolGeometry& tool)
{
    Polyline outline{{radiusOf(tool), 0}};
    const double hollow = tool.getCornerRadius();
    appendArc(outline, {radiusOf(tool) + hollow, tool.getTipLength()}, hollow, 180, -90);
    return withFlutes(outline, tool);
}

/// A cone from a flat tip to the full diameter.
Polyline pointed(const ToolGeometry& tool, double tipDiameter, double flankAngle)
{
    const double radius = radiusOf(tool);
    const double tipRadius = std::min(tipDiameter / 2, radius);
    return withFlutes({{tipRadius, 0}, {radius, riseOfCone(radius - tipRadius, flankAngle)}}, tool);
}

/// A pilot with the tip's diameter and length, then a cone to the full diameter.
Polyline piloted(const ToolGeometry& tool, double pointAngle, double flankAngle)
{
    const double radius = radiusOf(tool);
    const double pilot = std::min(tool.getTipDiameter() / 2, radius);
    const double point = riseOfCone(pilot, pointAngle / 2);
    const double length = pilot > 0 ? std::max(tool.getTipLength(), point) : 0;
    return withFlutes(
        {{0, 0}, {pilot, point}, {pilot, length}, {radius, length + riseOfCone(radius - pilot, flankAngle)}}, tool);
}

/// A ball that ends where its stem enters it.
Polyline ballOnStem(const ToolGeometry& tool, double stemDiameter)
{
    const double radius = radiusOf(tool);
    const double share = stemDiameter / tool.getDiameter();
    const double hiddenAngle = share > 0 && share < 1 ? qRadiansToDegrees(std::asin(share)) : 0;
    Polyline outline;
    appendArc(outline, {0, radius}, radius, -90, 180 - hiddenAngle);
    return outline;
}

double firstShaftDiameter(const ToolGeometry& tool)
{
    const bool startsWithJump = tool.hasShaft() && tool.getShaftSections().front().getOffset() == 0;
    return startsWithJump ? tool.getShaftSections().front().getDiameter() : tool.getShaftDiameter();
}

/// Rings stand for the turns of the thread.
Polyline threaded(const ToolGeometry& tool, double numberOfTeeth)
{
    constexpr double MOST_TEETH = 100;
    const double pitch = tool.getThreadPitch();
    if (!(pitch > 0 && numberOfTeeth >= 1)) {
        return endMill(tool, 0);
    }
    const bool flat = tool.getThreadTipType() == ToolGeometry::THREAD_TIP_FLAT;
    const double crest = flat ? std::min(tool.getThreadTipWidth(), pitch / 2) : 0;
    const double flank = (pitch - crest) / 2;
    const double radius = radiusOf(tool);
    const double root = std::max(radius - riseOfCone(flank, tool.getThreadProfileAngle() / 2), radius / 2);

    Polyline outline{{root, 0}};
    for (int tooth = 1; tooth <= std::min(numberOfTeeth, MOST_TEETH); ++tooth) {
        const double top = tooth * pitch;
        outline.insert(outline.end(), {{radius, top - flank - crest}, {radius, top - flank}, {root, top}});
    }
    return withFlutes(outline, tool);
}

/// Adds the arc about a centre from the last point to the direction of another.
void appendArcTo(Polyline& outline, const Vector2D& center, const Vector2D& end, bool counterClockwise)
{
    const Vector2D start = outline.back() - center;
    const double turn = counterClockwise ? 360 : -360;
    const double sweep = std::fmod(angleOf(end - center) - angleOf(start) + turn, 360);
    appendArc(outline, center, lengthOf(start), angleOf(start), sweep);
}

Polyline formMill(const ToolGeometry& tool)
{
    if (tool.getCustomCutter().empty()) {
        return endMill(tool, 0);
    }
    Polyline outline{{0, 0}};
    for (const ToolProfileEntity& entity : tool.getCustomCutter()) {
        if (entity.arc) {
            appendArcTo(outline, entity.center, entity.end, entity.ccw);
        }
        outline.push_back(entity.end);
    }
    return outline;
}

/// The other leg of a right triangle; not a number when there is no such triangle.
double leg(double hypotenuse, double known)
{
    return std::sqrt(hypotenuse * hypotenuse - known * known);
}

/// From the end face round the lower radius into the cutting arc, which ends at the top. Where the radii do not go
/// together, a bull nose stands in.
Polyline circleSegment(const ToolGeometry& tool, const Vector2D& lowerCenter, const Vector2D& center,
                       const Vector2D& top)
{
    const double lowerRadius = tool.getLowerRadius();
    const double junction = angleOf(lowerCenter - center);
    const double end = angleOf(top - center);
    if (!(tool.getProfileRadius() > lowerRadius && lowerCenter.x >= 0 && junction >= -90 && junction <= end)) {
        return endMill(tool, lowerRadius);
    }
    Polyline outline;
    appendArc(outline, lowerCenter, lowerRadius, -90, junction + 90);
    appendArc(outline, center, tool.getProfileRadius(), junction, end - junction);
    return withFlutes(outline, tool);
}

/// Widest at the axial distance.
Polyline barrel(const ToolGeometry& tool)
{
    const double arc = tool.getProfileRadius();
    const double lower = tool.getLowerRadius();
    const Vector2D center{radiusOf(tool) - arc, tool.getAxialDistance()};
    const Vector2D lowerCenter{center.x + leg(arc - lower, center.y - lower), lower};
    const Vector2D top{center.x + leg(arc, tool.getFluteLength() - center.y), tool.getFluteLength()};
    return circleSegment(tool, lowerCenter, center, top);
}

/// A ball tip, and an arc that reaches the full diameter at the top of the flutes, or lower where it is tangent to it.
Polyline ogive(const ToolGeometry& tool)
{
    const double arc = tool.getProfileRadius();
    const double lower = tool.getLowerRadius();
    const Vector2D ball{0, lower};
    const double tangentHeight = lower + leg(arc - lower, arc - radiusOf(tool));
    const Vector2D top{radiusOf(tool), std::min(tool.getFluteLength(), tangentHeight)};

    // The arc's centre is the third corner of a triangle whose sides are all known.
    const double chord = lengthOf(top - ball);
    const double reach = arc - lower;
    const double angle = std::acos((chord * chord + reach * reach - arc * arc) / (2 * chord * reach));
    return circleSegment(tool, ball, ball + direction(angleOf(top - ball) + qRadiansToDegrees(angle)) * reach, top);
}

/// The cutting arc is the end face, and the lower radius leads from it into the flank.
Polyline lens(const ToolGeometry& tool)
{
    const double arc = tool.getProfileRadius();
    const double corner = std::min(tool.getLowerRadius(), radiusOf(tool));
    if (!(arc > radiusOf(tool))) {
        return endMill(tool, radiusOf(tool));
    }
    const Vector2D center{0, arc};
    const Vector2D cornerCenter{radiusOf(tool) - corner, arc - leg(arc - corner, radiusOf(tool) - corner)};
    const double junction = angleOf(cornerCenter - center);
    Polyline outline{{0, 0}};
    appendArc(outline, center, arc, -90, junction + 90);
    appendArc(outline, cornerCenter, corner, junction, -junction);
    return withFlutes(outline, tool);
}

} // namespace

Polyline getCutterOutline(const ToolGeometry& tool)
{
    using enum ToolGeometry::Type;
    switch (tool.getType()) {
    case BALL_END_MILL:
        return endMill(tool, radiusOf(tool));
    case BULL_NOSE_END_MILL:
        return endMill(tool, tool.getCornerRadius());
    case TAPERED_MILL:
        return tool.getTaperedType() == ToolGeometry::TAPERED_BALL
                   ? taperedBall(tool)
                   : endMill(tool, tool.getCornerRadius(), tool.getTaperAngle());
    case DOVETAIL_MILL:
        return endMill(tool, tool.getCornerRadius(), -std::abs(tool.getTaperAngle()));
    case CORNER_CHAMFER_END_MILL:
        return pointed(tool, tool.getDiameter() - 2 * tool.getChamferWidth(),
                       90 - ToolGeometry::degrees(tool.getChamferAngle()));
    case CHAMFER_MILL:
        return pointed(tool, tool.getTipDiameter(), tool.getTaperAngle());
    case FACE_MILL:
        return faceMill(tool);
    case SLOT_MILL:
        return slotMill(tool);
    case RADIUS_MILL:
        return radiusMill(tool);
    case LOLLIPOP_MILL:
        return ballOnStem(tool, tool.getShoulderDiameter());
    case PROBE:
        return ballOnStem(tool, firstShaftDiameter(tool));
    case FORM_MILL:
        return formMill(tool);
    case THREAD_MILL:
        return threaded(tool, tool.getNumberOfTeeth());
    case TAP_RIGHT_HAND:
    case TAP_LEFT_HAND:
        return threaded(tool, tool.getFluteLength() / tool.getThreadPitch());
    case CIRCLE_SEGMENT_BARREL:
        return barrel(tool);
    case CIRCLE_SEGMENT_LENS:
        return lens(tool);
    case CIRCLE_SEGMENT_OVAL:
    case CIRCLE_SEGMENT_TAPER:
        return ogive(tool);
    case DRILL:
    case SPOT_DRILL:
    case CORE_DRILL:
    case COUNTER_SINK:
        return pointed(tool, tool.getTipDiameter(), tool.getTipAngle() / 2);
    case CENTER_DRILL:
        // Its taper is stated as the whole angle of the countersink, usually 60°.
        return piloted(tool, tool.getTipAngle(), tool.getTaperAngle() / 2);
    case COUNTER_BORE:
        return piloted(tool, 0, 0);
    default:
        return endMill(tool, 0);
    }
}

} // namespace Vorn
