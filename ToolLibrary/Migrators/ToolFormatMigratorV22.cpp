/*
 * Names the tip shape of a threading insert after its dimensions and removes the dimensions that
 * do not belong to that shape.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV22::fixMap(QVariantMap& toolMap)
{
    if (typeOf(toolMap) != Type::TURNING_THREADING) {
        return;
    }
    changeSection(toolMap, geometryKey(), [](QVariantMap& geometry) {
        // A positive radius wins over a positive width. A radius of 0.289 with a width of 0 gives
        // "round" and loses the width; with neither above zero the tip is a "point" and loses
        // both.
        const bool isRound = number(geometry, THREAD_TIP_RADIUS) > 0.0;
        const bool isFlat = !isRound && number(geometry, THREAD_TIP_WIDTH) > 0.0;
        set(geometry, THREAD_TIP_TYPE, QString(isRound ? "round" : isFlat ? "flat" : "point"));
        if (!isRound) {
            geometry.remove(parameterKey(THREAD_TIP_RADIUS));
        }
        if (!isFlat) {
            geometry.remove(parameterKey(THREAD_TIP_WIDTH));
        }
    });
}

} // namespace Vorn::Tools
