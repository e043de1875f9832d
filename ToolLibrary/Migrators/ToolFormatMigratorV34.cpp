/*
 * Brings the pitch limits of thread mills and threading inserts under the current keys. Thread
 * mills derive them from their pitch, while inserts have them moved from the old keys that V21
 * writes.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

void completeThreadMill(QVariantMap& geometry)
{
    // Limits are kept only as a pair. If one is missing on a mill with a single tooth, both are
    // set to the pitch, which overwrites a lone one.
    const bool hasLimits = has(geometry, THREAD_PITCH_MAXIMUM) && has(geometry, THREAD_PITCH_MINIMUM);
    if (get(geometry, TOOTH_COUNT).toInt() == 1 && has(geometry, THREAD_PITCH) && !hasLimits) {
        set(geometry, THREAD_PITCH_MAXIMUM, get(geometry, THREAD_PITCH));
        set(geometry, THREAD_PITCH_MINIMUM, get(geometry, THREAD_PITCH));
    }
    // Applies to any tooth count, unlike the limits; V35 fills in the limits that are still
    // missing.
    addIfMissing(geometry, THREAD_TIP_TYPE, QStringLiteral("point"));
}

void renamePitchLimits(QVariantMap& geometry)
{
    // Taking the value removes the old key, so the limit is not held twice.
    if (geometry.contains(oldMaximumPitchKey())) {
        set(geometry, THREAD_PITCH_MAXIMUM, geometry.take(oldMaximumPitchKey()));
    }
    if (geometry.contains(oldMinimumPitchKey())) {
        set(geometry, THREAD_PITCH_MINIMUM, geometry.take(oldMinimumPitchKey()));
    }
}

} // namespace

void ToolFormatMigratorV34::fixMap(QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    if (type == Type::THREAD_MILL) {
        changeSection(toolMap, geometryKey(), completeThreadMill);
    } else if (type == Type::TURNING_THREADING) {
        changeSection(toolMap, geometryKey(), renamePitchLimits);
    }
}

} // namespace Vorn::Tools
