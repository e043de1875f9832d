/*
 * Moves the "*" values to the end of the preset list, then goes through all presets. This order
 * matters, since the moved preset usually needs a GUID too.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/FeedSpeeds/FeedSpeedsTransferrer.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"
#include "ToolLibrary/Util/GuidUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV02::fixMap(QVariantMap& toolMap)
{
    if (section(toolMap, startValuesKey()).contains(defaultValuesKey())) {
        QVariantMap& startValues = editSection(toolMap, startValuesKey());
        // Taking the values out, rather than copying them, keeps a second run from adding the
        // preset again.
        QVariantMap preset = startValues.take(defaultValuesKey()).toMap();
        FeedSpeedsTransferrer::upgradeToDefaultPreset(preset);
        editList(startValues, presetsKey()).append(preset);
    }
    changePresets(toolMap, [](QVariantMap& preset) {
        if (!has(preset, GUID)) {
            set(preset, GUID, GuidUtil::createGuid());
        }
    });
}

} // namespace Vorn::Tools
