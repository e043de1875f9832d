/*
 * Makes sure that a thread mill has both pitch limits and a tip type, whatever its tooth count.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV35::fixMap(QVariantMap& toolMap)
{
    if (typeOf(toolMap) != Type::THREAD_MILL) {
        return;
    }
    changeSection(toolMap, geometryKey(), [](QVariantMap& geometry) {
        // A mill without a pitch gets limits of 1.0, but no pitch. A limit that is already there
        // stays, even if the other has to be filled in.
        const QVariant pitch = geometry.value(parameterKey(THREAD_PITCH), 1.0);
        addIfMissing(geometry, THREAD_PITCH_MAXIMUM, pitch);
        addIfMissing(geometry, THREAD_PITCH_MINIMUM, pitch);
        addIfMissing(geometry, THREAD_TIP_TYPE, QStringLiteral("point"));
    });
}

} // namespace Vorn::Tools
