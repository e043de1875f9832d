/*
 * Applies three independent fixes to the oldest format, the last one to turning tools only. Each
 * looks at a copy first and edits only when the old form is there, so no empty sections appear.
 * The feeds are still in the "*" default values at this point; step 2 turns those into a preset
 * afterwards.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

void flattenBodyMaterial(QVariantMap& toolMap)
{
    // A material that is already plain text reads as an empty section here and so stays as it is.
    const QVariantMap material = section(toolMap, parameterKey(BODY_MATERIAL_CODE));
    if (has(material, DESCRIPTION)) {
        set(toolMap, BODY_MATERIAL_CODE, get(material, DESCRIPTION));
    }
}

void renameInsertAngle(QVariantMap& toolMap)
{
    const QVariantMap geometry = section(toolMap, geometryKey());
    // Renaming would overwrite an included angle that is already stored, so that one wins.
    if (has(geometry, DRIVE_ANGLE) && !has(geometry, INSERT_INCLUDED_ANGLE)) {
        rename(editSection(toolMap, geometryKey()), DRIVE_ANGLE, INSERT_INCLUDED_ANGLE);
    }
}

void renameFeedsPerRevolution(QVariantMap& toolMap)
{
    if (!section(toolMap, startValuesKey()).contains(defaultValuesKey())) {
        return;
    }
    QVariantMap& values = editSection(editSection(toolMap, startValuesKey()), defaultValuesKey());
    // The cutting feed decides for all three: once a feed per revolution exists, the lead feeds
    // keep their keys as well.
    if (values.value(useFeedPerRevolutionKey()).toBool() && !has(values, FEED_PER_REVOLUTION)) {
        rename(values, CUTTING_FEED, FEED_PER_REVOLUTION);
        rename(values, LEAD_IN_FEED, LEAD_IN_FEED_PER_REVOLUTION);
        rename(values, LEAD_OUT_FEED, LEAD_OUT_FEED_PER_REVOLUTION);
    }
}

} // namespace

void ToolFormatMigratorV01::fixMap(QVariantMap& toolMap)
{
    flattenBodyMaterial(toolMap);
    renameInsertAngle(toolMap);
    if (ToolGeometry::isTurning(typeOf(toolMap))) {
        renameFeedsPerRevolution(toolMap);
    }
}

} // namespace Vorn::Tools
