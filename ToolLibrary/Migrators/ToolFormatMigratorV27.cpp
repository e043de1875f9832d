/*
 * Switches the use of hardness off in the materials of presets, overwriting a stored choice. V24
 * is the step that supplies missing materials.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV27::fixMap(QVariantMap& toolMap)
{
    if (hasPresetMaterials(toolMap)) {
        changePresets(toolMap, [](QVariantMap& preset) {
            changeSection(preset, materialKey(), [](QVariantMap& material) { set(material, USE_HARDNESS, false); });
        });
    }
}

} // namespace Vorn::Tools
