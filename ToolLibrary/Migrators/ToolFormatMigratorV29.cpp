/*
 * Computes the shoulder diameter from the shape of the tool, replacing the simple value of V26.
 * shoulderDiameter() chooses a formula by type, and fixMap() stores its result if there is one and
 * it is finite. Otherwise the shaft or cutting diameter serves instead, and a geometry that has
 * neither is reported as unexpected.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Vorn::Tools {

using namespace Migration;

namespace {

// The last shaft segment counts as the top one. Without segments, or without an upper diameter in
// the last, the shaft diameter of the geometry is used.
double topShaftDiameter(const QVariantMap& toolMap, const QVariantMap& geometry)
{
    const QVariantList segments = section(toolMap, shaftKey()).value(segmentsKey()).toList();
    const QVariantMap top = segments.isEmpty() ? QVariantMap() : segments.last().toMap();
    return top.value(upperDiameterKey(), get(geometry, SHAFT_DIAMETER)).toDouble();
}

/// Nothing for a type whose shape says nothing about its shoulder.
std::optional<double> shoulderDiameter(Type type, const QVariantMap& toolMap, const QVariantMap& geometry)
{
    const double diameter = number(geometry, CUTTING_DIAMETER);
    const double fluteLength = number(geometry, FLUTE_LENGTH);
    const double cornerRadius = number(geometry, CORNER_RADIUS);
    const double taper = qDegreesToRadians(number(geometry, TAPER_ANGLE));
    switch (type) {
    case Type::FLAT_END_MILL:
    case Type::BALL_END_MILL:
    case Type::BULL_NOSE_END_MILL:
    case Type::CORNER_CHAMFER_END_MILL:
        return diameter;
    case Type::TAPERED_MILL:
        // The tangent gives the widening of one side over the height, hence the factor 2. A
        // diameter of 10 with a taper of 45 degrees and a shoulder length of 5 gives 20.
        return diameter + 2 * std::tan(taper) * number(geometry, SHOULDER_LENGTH);
    case Type::FACE_MILL:
        // The cone is followed over the flute length here, not over the shoulder length.
        return diameter + 2 * std::tan(taper) * fluteLength;
    case Type::RADIUS_MILL:
        return diameter + 2 * cornerRadius;
    case Type::DOVETAIL_MILL:
        // A dovetail narrows towards the shaft, so the taper is subtracted. A diameter of 20 at 45
        // degrees with a flute length of 5 and no corner radius gives 20 - 2 * 5 = 10.
        return diameter - 2 * std::tan(taper) * (fluteLength - cornerRadius * (1 + 1 / std::sin(taper))) -
               2 * cornerRadius;
    case Type::THREAD_MILL:
        // Takes the depth of a sharp thread profile off both sides. A pitch of 1.5 at 60 degrees
        // removes 1.5 / 0.577 = 2.598, so a diameter of 10 leaves 7.402.
        return diameter -
               number(geometry, THREAD_PITCH) / std::tan(qDegreesToRadians(number(geometry, THREAD_PROFILE_ANGLE)) / 2);
    case Type::CHAMFER_MILL:
    case Type::LOLLIPOP_MILL:
        // The shoulder may be wider than neither the shaft nor the cutting part.
        return std::min(number(geometry, SHAFT_DIAMETER), diameter);
    case Type::SLOT_MILL:
        return topShaftDiameter(toolMap, geometry);
    default:
        return std::nullopt;
    }
}

} // namespace

void ToolFormatMigratorV29::fixMap(QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    if (!hasShoulder(type)) {
        return;
    }
    changeSection(toolMap, geometryKey(), [&](QVariantMap& geometry) {
        // A missing angle makes the formulas of dovetail and thread mills divide by zero.
        if (const auto diameter = shoulderDiameter(type, toolMap, geometry); diameter && std::isfinite(*diameter)) {
            set(geometry, SHOULDER_DIAMETER, *diameter);
        } else if (has(geometry, SHAFT_DIAMETER) || has(geometry, CUTTING_DIAMETER)) {
            set(geometry, SHOULDER_DIAMETER, shaftOrCuttingDiameter(geometry));
        } else {
            VORN_UNEXPECTED("Expected tool too have a shaft diameter or tool diameter.");
        }
    });
}

} // namespace Vorn::Tools
