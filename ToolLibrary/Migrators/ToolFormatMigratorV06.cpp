/*
 * Fills in defaults by tool type, keeping stored values and creating no missing section.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV06::fixMap(QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    if (isDrillOrMill(type)) {
        // A left-hand tap gets false, every other drill or mill true.
        changeSection(toolMap, geometryKey(),
                      [type](QVariantMap& geometry) { addIfMissing(geometry, HAND, type != Type::TAP_LEFT_HAND); });
    }
    const bool isLive = isDrillOrMill(type) || ToolGeometry::isProbe(type);
    if (!isLive && !ToolGeometry::isTurning(type)) {
        return;
    }
    // Turning tools come this far as well, but get only the turret number, with no statement about
    // "live".
    changeSection(toolMap, postProcessKey(), [isLive](QVariantMap& postProcess) {
        if (isLive) {
            addIfMissing(postProcess, QStringLiteral("live"), true);
        }
        addIfMissing(postProcess, TURRET, 0);
    });
}

} // namespace Vorn::Tools
