/*
 * Adds a false opposite-edge flag to the setup of a turning grooving tool that stores a
 * compensation, and keeps a flag that is already there.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV13::fixMap(QVariantMap& toolMap)
{
    if (typeOf(toolMap) == Type::TURNING_GROOVING && has(section(toolMap, setupKey()), COMPENSATION)) {
        addIfMissing(editSection(toolMap, setupKey()), USE_OPPOSITE_EDGE, false);
    }
}

} // namespace Vorn::Tools
