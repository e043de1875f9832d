/*
 * Gives presets without a material one that covers all materials, for tools whose presets carry
 * materials.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV24::fixMap(QVariantMap& toolMap)
{
    // Being static, it can be used by the lambda below without a capture.
    static const QVariantMap defaultPresetMaterial{{"category", "all"}, {"query", ""}};
    if (hasPresetMaterials(toolMap)) {
        changePresets(toolMap, [](QVariantMap& preset) { addIfMissing(preset, materialKey(), defaultPresetMaterial); });
    }
}

} // namespace Vorn::Tools
