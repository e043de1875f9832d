/*
 * Sets the shoulder diameter to the shaft or cutting diameter, a simple value that V29 replaces
 * with one derived from the tool's shape.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV26::fixMap(QVariantMap& toolMap)
{
    if (hasShoulder(typeOf(toolMap))) {
        changeSection(toolMap, geometryKey(), [](QVariantMap& geometry) {
            set(geometry, SHOULDER_DIAMETER, shaftOrCuttingDiameter(geometry));
        });
    }
}

} // namespace Vorn::Tools
