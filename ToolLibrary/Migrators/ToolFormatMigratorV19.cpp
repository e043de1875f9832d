/*
 * Derives gauge lengths from the heights of holder segments. A holder on its own gets the sum
 * directly, while a tool gets it in its holder section and, with the body length added, in its
 * geometry. The holder has to come first, because its callback fills the length that the geometry
 * callback captures by value.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/NC/Units.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV19::fixMap(QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    if (ToolGeometry::isHolderOnly(type)) {
        set(toolMap, HOLDER_GAUGE_LENGTH, sumSegmentHeights(toolMap));
        return;
    }
    if (ToolGeometry::isTurning(type) || ToolGeometry::isDepositing(type) || ToolGeometry::isToolBlockOnly(type)) {
        return;
    }

    double holderLength = 0.0;
    changeSection(toolMap, holderKey(), [&](QVariantMap& holder) {
        holderLength = sumSegmentHeights(holder);
        set(holder, HOLDER_GAUGE_LENGTH, holderLength);
        // The holder keeps its gauge length in its own unit; the conversion afterwards is for the
        // sum with the body length, which is in the tool's unit. A holder of 2 inches on a
        // millimetre tool with a body length of 30 stores 2 and gives an assembly of 50.8 + 30 =
        // 80.8.
        if (has(toolMap, UNIT) && has(holder, UNIT)) {
            holderLength *= Units::getUnitConversionFactorNoThrow(ToolVariantMapUtil::getToolUnits(holder),
                                                                  ToolVariantMapUtil::getToolUnits(toolMap));
        }
    });
    if (!ToolGeometry::isJetCutter(type)) {
        changeSection(toolMap, geometryKey(), [holderLength](QVariantMap& geometry) {
            set(geometry, ASSEMBLY_GAUGE_LENGTH, holderLength + number(geometry, BODY_LENGTH));
        });
    }
}

} // namespace Vorn::Tools
