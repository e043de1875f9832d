/*
 * Gives circle segment tools a shoulder length equal to their flute length, unless they already
 * have one.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV33::fixMap(QVariantMap& toolMap)
{
    if (!ToolGeometry::isCircleSegmentTool(typeOf(toolMap))) {
        return;
    }
    changeSection(toolMap, geometryKey(), [](QVariantMap& geometry) {
        if (has(geometry, FLUTE_LENGTH)) {
            addIfMissing(geometry, SHOULDER_LENGTH, number(geometry, FLUTE_LENGTH));
        }
        // Checked after the filling in, so a tool without a flute length passes if it has a
        // shoulder length of its own.
        VORN_CHECK_THAT(has(geometry, SHOULDER_LENGTH), "Expected tool to have a flute length.");
    });
}

} // namespace Vorn::Tools
