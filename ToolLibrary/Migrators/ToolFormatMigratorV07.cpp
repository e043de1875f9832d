/*
 * Completes presets from the values they do have, leaving stored ones alone. The steps depend on
 * each other: the spindle speed comes from surface speed and diameter, and both feeds may then use
 * it. A preset that lacks the inputs for a value simply goes without it.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/NC/LinkedParameter.h"
#include "Host/NC/Units.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

// Scales the surface speed to the length unit of the diameter before calculating: 100 meters per
// minute become 100000 millimeters per minute, and 300 feet per minute become 3600 inches per
// minute.
void deriveSpindleSpeed(const QVariantMap& geometry, Units::Unit unit, QVariantMap& preset)
{
    if (has(preset, SPINDLE_SPEED) || !has(preset, SURFACE_SPEED) || !has(geometry, CUTTING_DIAMETER)) {
        return;
    }
    const double factor =
        unit == Units::INCHES
            ? Units::getUnitConversionFactorNoThrow(Units::FEET_PER_MINUTE, Units::INCHES_PER_MINUTE)
            : Units::getUnitConversionFactorNoThrow(Units::METERS_PER_MINUTE, Units::MILLIMETERS_PER_MINUTE);
    set(preset, SPINDLE_SPEED,
        LinkedParameter::calculateSpindleSpeed(number(preset, SURFACE_SPEED) * factor,
                                               number(geometry, CUTTING_DIAMETER)));
}

void deriveCuttingFeed(const QVariantMap& geometry, QVariantMap& preset)
{
    // All three inputs have to be present, since a missing one would enter the calculation as 0.
    if (!has(preset, CUTTING_FEED) && has(preset, FEED_PER_TOOTH) && has(geometry, FLUTE_COUNT) &&
        has(preset, SPINDLE_SPEED)) {
        set(preset, CUTTING_FEED,
            LinkedParameter::calculateCuttingFeedrate(
                number(preset, FEED_PER_TOOTH), get(geometry, FLUTE_COUNT).toInt(), number(preset, SPINDLE_SPEED)));
    }
}

void derivePlungeFeed(QVariantMap& preset)
{
    // One of the two inputs is enough; the other is then read as 0.
    if (!has(preset, PLUNGE_FEED) && (has(preset, FEED_PER_REVOLUTION) || has(preset, SPINDLE_SPEED))) {
        set(preset, PLUNGE_FEED,
            LinkedParameter::calculateFeedPerMinute(number(preset, FEED_PER_REVOLUTION),
                                                    number(preset, SPINDLE_SPEED)));
    }
}

} // namespace

void ToolFormatMigratorV07::fixMap(QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    if (ToolGeometry::isTurning(type)) {
        return;
    }
    // A copy will do, because only the presets change, and the geometry serves all of them.
    const QVariantMap geometry = section(toolMap, geometryKey());
    const Units::Unit unit = isInInches(toolMap) ? Units::INCHES : Units::MILLIMETERS;
    changePresets(toolMap, [&](QVariantMap& preset) {
        // Has to come first: a speed derived here is an input of both feeds below.
        deriveSpindleSpeed(geometry, unit, preset);
        deriveCuttingFeed(geometry, preset);
        if (isDrillOrMill(type)) {
            derivePlungeFeed(preset);
        }
    });
}

} // namespace Vorn::Tools
