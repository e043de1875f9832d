/*
 * Rewrites two angle keys inside the holder section and leaves a tool without a holder untouched.
 * The side angle keeps its value under the new key, while the end angle has to be a number because
 * its sign changes.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV05::fixMap(QVariantMap& toolMap)
{
    changeSection(toolMap, holderKey(), [](QVariantMap& holder) {
        const QString sideAngleKey = QStringLiteral("tool_sideAngle");
        if (holder.contains(sideAngleKey)) {
            holder.insert(QStringLiteral("tool_leadingAngle"), holder.take(sideAngleKey));
        }
        const QString endAngleKey = QStringLiteral("tool_endAngle");
        if (holder.contains(endAngleKey)) {
            bool successfulConversion = false;
            // A value that is not a number must fail the check; otherwise it would be stored as an
            // angle of 0.
            const double endAngle = holder.take(endAngleKey).toDouble(&successfulConversion);
            VORN_CHECK(successfulConversion);
            // An end angle of 30 becomes a trailing angle of -30.
            holder.insert(QStringLiteral("tool_trailingAngle"), -endAngle);
        }
    });
}

} // namespace Vorn::Tools
