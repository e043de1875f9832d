/*
 * Moves the thread pitch of turning tools out of the holder and describes threading inserts as 60
 * degree ISO threads. The move comes first, because the description reads the pitch from the
 * geometry.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

#include <cmath>
#include <numbers>

namespace Vorn::Tools {

using namespace Migration;

namespace {

void describeIsoThread(QVariantMap& geometry)
{
    set(geometry, THREAD_PROFILE_ANGLE, 60.0);
    set(geometry, THREAD_TIP_WIDTH, 0.0);
    // Neither the pitch limits nor the tip radius can be derived without a pitch; the angle and
    // the tip width are set all the same.
    if (!has(geometry, THREAD_PITCH)) {
        return;
    }
    // V34 later moves these two old keys to the current pitch limits.
    geometry.insert(oldMaximumPitchKey(), get(geometry, THREAD_PITCH));
    geometry.insert(oldMinimumPitchKey(), get(geometry, THREAD_PITCH));
    // At 60 degrees, half the flat equals the radius times cos 30. A pitch of 2 gives an external
    // thread a flat of 0.5 and a radius of 0.25 / 0.866 = 0.289, an internal one 0.25 and 0.144.
    if (has(geometry, INTERNAL_THREAD)) {
        // The radius is tangent to both flanks where the profile has its flat.
        const double flatWidth = number(geometry, THREAD_PITCH) / (get(geometry, INTERNAL_THREAD).toBool() ? 8 : 4);
        set(geometry, THREAD_TIP_RADIUS, flatWidth * 0.5 / std::cos(std::numbers::pi / 6));
    }
}

} // namespace

void ToolFormatMigratorV21::fixMap(QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    if (!ToolGeometry::isTurning(type) || !toolMap.contains(geometryKey())) {
        return;
    }
    const bool isThreading = type == Type::TURNING_THREADING;
    if (toolMap.contains(holderKey())) {
        // The pitch leaves the holder of any turning tool, but only threading keeps it, and there
        // a pitch already in the geometry wins.
        const QVariant pitch = editSection(toolMap, holderKey()).take(parameterKey(THREAD_PITCH));
        if (isThreading) {
            addIfMissing(editSection(toolMap, geometryKey()), THREAD_PITCH, pitch);
        }
    }
    if (isThreading) {
        describeIsoThread(editSection(toolMap, geometryKey()));
    }
}

} // namespace Vorn::Tools
