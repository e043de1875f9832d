/*
 * Widens the cutting diameter of a dovetail mill by twice its corner radius and leaves other types
 * alone.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV11::fixMap(QVariantMap& toolMap)
{
    if (typeOf(toolMap) != Type::DOVETAIL_MILL) {
        return;
    }
    // Both values have to be present. The sum replaces its own input, so a diameter of 20 with a
    // corner radius of 1 becomes 22, and a second run would make it 24.
    changeSection(toolMap, geometryKey(), [](QVariantMap& toolGeometry) {
        const QString& diameterKey = parameterKey(CUTTING_DIAMETER);
        const QString& cornerRadiusKey = parameterKey(CORNER_RADIUS);
        VORN_CHECK(toolGeometry.contains(diameterKey));
        VORN_CHECK(toolGeometry.contains(cornerRadiusKey));
        set(toolGeometry, CUTTING_DIAMETER,
            number(toolGeometry, CUTTING_DIAMETER) + 2 * number(toolGeometry, CORNER_RADIUS));
    });
}

} // namespace Vorn::Tools
