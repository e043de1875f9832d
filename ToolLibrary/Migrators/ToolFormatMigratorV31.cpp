/*
 * Rebuilds half the profile of a face mill from its flat bottom, corner arc and tapered flank, and
 * adds up their widths.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorV31.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV31::fixMap(QVariantMap& toolMap)
{
    if (!isDimensionedFaceMill(toolMap)) {
        return;
    }
    QVariantMap& geometry = editSection(toolMap, geometryKey());
    const double cornerRadius = number(geometry, CORNER_RADIUS);
    const double taperAngle = number(geometry, TAPER_ANGLE);
    const double slope = std::tan(qDegreesToRadians(taperAngle));

    // The arc turns from the bottom to the flank, which is 90 degrees less the taper; the clamp
    // keeps it within a quarter circle.
    const double cornerAngle = std::clamp(qDegreesToRadians(90 - taperAngle), 0.0, std::numbers::pi / 2);
    const double cornerWidth = cornerRadius * std::sin(cornerAngle);
    const double cornerHeight = cornerRadius - cornerRadius * std::cos(cornerAngle);
    // With a diameter of 50, a corner radius of 2, a taper of 45 degrees and a flute length of 10,
    // the corner is 1.414 wide and 0.586 high. The flat radius is 0.586 + 25 - 1.414 = 24.172 and
    // the flank 9.414 wide, so the diameters become 48.34 and 70.
    const double flatRadius =
        std::max(slope * cornerHeight + number(geometry, CUTTING_DIAMETER) * 0.5 - cornerWidth, 0.0);
    const double flankWidth = std::max(number(geometry, FLUTE_LENGTH) - cornerHeight, 0.0) * slope;

    set(geometry, CUTTING_DIAMETER, 2 * flatRadius);
    set(geometry, CUTTING_DIAMETER_MAXIMUM, 2 * cornerWidth + 2 * flatRadius + 2 * flankWidth);
    set(geometry, UPPER_RADIUS, 0);
}

} // namespace Vorn::Tools
