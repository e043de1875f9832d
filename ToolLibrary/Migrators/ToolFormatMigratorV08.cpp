/*
 * Copies the plunge feed of each drilling preset to its retract feed, including a plunge feed that
 * step 7 has only just derived.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

void deriveRetractFeed(QVariantMap& preset)
{
    // Without this check, a preset with no plunge feed would get a null retract feed.
    if (has(preset, PLUNGE_FEED)) {
        addIfMissing(preset, RETRACT_FEED, get(preset, PLUNGE_FEED));
    }
}

} // namespace

void ToolFormatMigratorV08::fixMap(QVariantMap& toolMap)
{
    if (ToolGeometry::isDrill(typeOf(toolMap))) {
        changePresets(toolMap, deriveRetractFeed);
    }
}

} // namespace Vorn::Tools
