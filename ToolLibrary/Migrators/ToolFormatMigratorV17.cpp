/*
 * Gives the presets of probes a link feed and a measuring feed of zero where they have none.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV17::fixMap(QVariantMap& toolMap)
{
    if (ToolGeometry::isProbe(typeOf(toolMap))) {
        addMissingPresetKeys(toolMap, {LINK_FEED, MEASURE_FEED}, 0.0);
    }
}

} // namespace Vorn::Tools
