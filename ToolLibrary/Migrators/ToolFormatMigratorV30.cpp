/*
 * Sets the ramp angle in the presets of mills to 2, whatever they held before.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV30::fixMap(QVariantMap& toolMap)
{
    if (ToolGeometry::isMill(typeOf(toolMap))) {
        changePresets(toolMap, [](QVariantMap& preset) { set(preset, RAMP_ANGLE, 2); });
    }
}

} // namespace Vorn::Tools
