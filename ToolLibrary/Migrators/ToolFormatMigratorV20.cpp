/*
 * Copies the cutting feed of presets to their transition feed, for mills and for hole-making tools
 * including boring ones.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV20::fixMap(QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    if (!ToolGeometry::isMill(type) && !ToolGeometry::isGeneralHoleMaking(type) &&
        !ToolGeometry::isBoringHoleMaking(type)) {
        return;
    }
    changePresets(toolMap, [](QVariantMap& preset) {
        // A stored transition feed is overwritten, but a preset without a cutting feed keeps what
        // it has.
        if (has(preset, CUTTING_FEED)) {
            set(preset, TRANSITION_FEED, get(preset, CUTTING_FEED));
        }
    });
}

} // namespace Vorn::Tools
