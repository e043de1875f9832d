/*
 * Makes the two diameters of a face mill differ by what the taper adds over the flute length.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

#include <QtMath>

#include <cmath>

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV32::fixMap(QVariantMap& toolMap)
{
    if (!isDimensionedFaceMill(toolMap)) {
        return;
    }
    QVariantMap& geometry = editSection(toolMap, geometryKey());
    const double widening =
        2 * number(geometry, FLUTE_LENGTH) * std::tan(qDegreesToRadians(number(geometry, TAPER_ANGLE)));
    const double largestDiameter = number(geometry, CUTTING_DIAMETER_MAXIMUM);
    // For a flute length of 10 at 45 degrees the widening is 20. A diameter of 50 without a
    // largest one gets 70; with a corner radius and a stored 70, the cutting diameter becomes 50,
    // even where V31 had stored that of the flat. A sharp corner with a largest diameter changes
    // nothing.
    if (largestDiameter <= 0) {
        set(geometry, CUTTING_DIAMETER_MAXIMUM, number(geometry, CUTTING_DIAMETER) + widening);
        set(geometry, UPPER_RADIUS, 0);
    } else if (number(geometry, CORNER_RADIUS) > 0) {
        set(geometry, CUTTING_DIAMETER, largestDiameter - widening);
    }
}

} // namespace Vorn::Tools
