/*
 * Gives the presets of general and boring turning tools a flag that tells whether they hold a
 * depth of cut.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

// Overwrites a stored flag, so that it ends up agreeing with the presence of the value.
void updateDepthOfCutFlag(QVariantMap& preset)
{
    set(preset, USE_DEPTH_OF_CUT, has(preset, DEPTH_OF_CUT));
}

} // namespace

void ToolFormatMigratorV12::fixMap(QVariantMap& toolMap)
{
    if (isOneOf(toolMap, {Type::TURNING_GENERAL, Type::TURNING_BORING})) {
        changePresets(toolMap, updateDepthOfCutFlag);
    }
}

} // namespace Vorn::Tools
