/*
 * Sets two flags on each milling preset according to whether the matching value is stored.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

// Presence decides, not size: a stepdown of 0 still switches its flag on. Flags stored earlier are
// overwritten.
void updateStepFlags(QVariantMap& preset)
{
    set(preset, USE_STEPDOWN, has(preset, STEPDOWN));
    set(preset, USE_STEPOVER, has(preset, STEPOVER));
}

} // namespace

void ToolFormatMigratorV09::fixMap(QVariantMap& toolMap)
{
    if (ToolGeometry::isMill(typeOf(toolMap))) {
        changePresets(toolMap, updateStepFlags);
    }
}

} // namespace Vorn::Tools
