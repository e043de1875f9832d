/*
 * Looks up the approach angle and cutting direction of the standard turning holders and boring
 * bars in a constant table. ToolGeometry uses the angle to decide whether an insert fits a holder.
 */
#include "Host/NC/HolderStyle.h"

#include <algorithm>
#include <iterator>

namespace Vorn {

namespace {

using enum ToolGeometry::HolderType;

// A letter alone does not settle the direction: HOLDER_L is not end-cutting, but
// HOLDER_BORING_BAR_L is. Groove, thread, offset profile and custom holders are left out, so find
// gives null for them.
constexpr HolderStyle STYLES[] = {
    {HOLDER_A, 90, false},
    {HOLDER_B, 75, false},
    {HOLDER_C, 90, true},
    {HOLDER_D, 45, false},
    {HOLDER_E, 60, false},
    {HOLDER_F, 90, true},
    {HOLDER_G, 90, false},
    {HOLDER_H, 107.5, false},
    {HOLDER_J, 93, false},
    {HOLDER_K, 75, true},
    {HOLDER_L, 95, false},
    {HOLDER_M, 50, false},
    {HOLDER_N, 63, false},
    {HOLDER_P, 117.5, false},
    {HOLDER_Q, 107.5, false},
    {HOLDER_R, 75, false},
    {HOLDER_S, 45, false},
    {HOLDER_T, 60, false},
    {HOLDER_U, 93, true},
    {HOLDER_V, 72.5, false},
    {HOLDER_W, 60, true},
    {HOLDER_Y, 85, true},
    {HOLDER_BORING_BAR_F, 90, true},
    {HOLDER_BORING_BAR_J, 93, false},
    {HOLDER_BORING_BAR_K, 75, true},
    {HOLDER_BORING_BAR_L, 95, true},
    {HOLDER_BORING_BAR_P, 117.5, true},
    {HOLDER_BORING_BAR_Q, 107.5, true},
    {HOLDER_BORING_BAR_S, 45, true},
    {HOLDER_BORING_BAR_U, 93, true},
    {HOLDER_BORING_BAR_W, 60, true},
    {HOLDER_BORING_BAR_Y, 85, true},
};

} // namespace

const HolderStyle* HolderStyle::find(ToolGeometry::HolderType type)
{
    const auto found = std::ranges::find(STYLES, type, &HolderStyle::type);
    // The iterator of an array is a plain pointer, so the result points into the static table and
    // must not be deleted.
    return found == std::end(STYLES) ? nullptr : found;
}

} // namespace Vorn
