/*
 * Marks the insert of a general or boring turning tool as sized by "IC" unless its shape code is
 * custom.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV14::fixMap(QVariantMap& toolMap)
{
    if (!isOneOf(toolMap, {Type::TURNING_GENERAL, Type::TURNING_BORING})) {
        return;
    }
    const QVariantMap geometry = section(toolMap, geometryKey());
    // Without a shape code nothing is added, and a mode that is already stored stays.
    if (has(geometry, INSERT_SHAPE_CODE) && get(geometry, INSERT_SHAPE_CODE).toString() != u"custom") {
        addIfMissing(editSection(toolMap, geometryKey()), SIZE_SPECIFICATION_MODE, QStringLiteral("IC"));
    }
}

} // namespace Vorn::Tools
