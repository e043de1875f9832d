#pragma once

#include <limits>

namespace Vorn {

struct Vector2D {
    double x = 0;
    double y = 0;

    static Vector2D getNaN()
    {
        constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
        return {NOT_A_NUMBER, NOT_A_NUMBER};
    }

    bool operator==(const Vector2D&) const = default;
};

struct Vector3D {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const Vector3D&) const = default;
};

} // namespace Vorn
