/*
 * Settles whether the presets of drills, reamers and countersinks feed per revolution, and drops
 * the feeds that do not go with that.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV18::fixMap(QVariantMap& toolMap)
{
    if (!isOneOf(toolMap, {Type::DRILL, Type::CENTER_DRILL, Type::SPOT_DRILL, Type::REAMER, Type::COUNTER_SINK})) {
        return;
    }
    changePresets(toolMap, [](QVariantMap& preset) {
        // The flag is filled in before it is read, so a preset without one counts as false and
        // keeps its retract and plunge feeds.
        addIfMissing(preset, useFeedPerRevolutionKey(), false);
        if (preset.value(useFeedPerRevolutionKey()) == QVariant(true)) {
            preset.remove(parameterKey(RETRACT_FEED));
            preset.remove(parameterKey(PLUNGE_FEED));
        }
    });
}

} // namespace Vorn::Tools
