/*
 * Ties the gauge length of a holder to the heights of its segments through an expression, provided
 * that the two agree. An expression that is already stored is not replaced.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"

#include <QStringList>

#include <cmath>

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV25::fixMap(QVariantMap& toolMap)
{
    if (!ToolGeometry::isHolderOnly(typeOf(toolMap)) || !has(toolMap, HOLDER_GAUGE_LENGTH)) {
        return;
    }
    const QString parameterName = QStringLiteral("tool_holderGaugeLength");
    const QVariantList segments = toolMap.value(segmentsKey()).toList();
    if (segments.isEmpty() || section(toolMap, expressionsKey()).contains(parameterName)) {
        return;
    }

    QStringList heights;
    for (const QVariant& segment : segments) {
        VORN_CHECK_THAT(has(segment.toMap(), HEIGHT), "Holder segment has no height!");
        // The size before appending, plus one, numbers the segments from 1, so two of them give
        // "segment_1_height + segment_2_height".
        heights.append(QStringLiteral("segment_%1_height").arg(heights.size() + 1));
    }
    // The tolerance absorbs rounding in the sum. A gauge length that is further off stays a plain
    // number, since the expression would yield a different length.
    if (std::abs(sumSegmentHeights(toolMap) - number(toolMap, HOLDER_GAUGE_LENGTH)) <= 1e-6) {
        editSection(toolMap, expressionsKey()).insert(parameterName, heights.join(u" + "));
    }
}

} // namespace Vorn::Tools
