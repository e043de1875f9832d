/*
 * Fills in the cutting parameters that presets of waterjet, laser and plasma cutters lack, with
 * zero for the numbers and an empty text for the assist gas.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV16::fixMap(QVariantMap& toolMap)
{
    // A jet cutter without geometry is left as it is, its presets included.
    if (!toolMap.contains(geometryKey())) {
        return;
    }
    const Type type = typeOf(toolMap);
    if (type == Type::WATERJET) {
        addMissingPresetKeys(toolMap, {CUT_HEIGHT, PRESSURE, PIERCE_TIME, ABRASIVE_FLOW_RATE}, 0.0);
    } else if (type == Type::LASER_CUTTER || type == Type::PLASMA_CUTTER) {
        addMissingPresetKeys(toolMap, {CUT_HEIGHT, PRESSURE, PIERCE_TIME, CUT_POWER, PIERCE_HEIGHT, PIERCE_POWER}, 0.0);
        addMissingPresetKeys(toolMap, {ASSIST_GAS}, QStringLiteral(""));
    }
}

} // namespace Vorn::Tools
