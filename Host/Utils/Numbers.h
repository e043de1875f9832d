#pragma once

#include <algorithm>
#include <cmath>

namespace Vorn {

/// Equal but for the noise that a unit conversion or a rotation leaves. Two NaNs count as equal.
inline bool nearlyEqual(double a, double b)
{
    constexpr double NOISE = 1e-10;
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    return std::abs(a - b) <= NOISE * std::max({1.0, std::abs(a), std::abs(b)});
}

} // namespace Vorn
