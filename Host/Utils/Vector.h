/*
 * Plain pairs and triples of doubles, zero by default and compared component by component with no
 * tolerance.
 */
#pragma once

#include <limits>

namespace Vorn {

struct Vector2D {
    double x = 0;
    double y = 0;

    // NaN differs from itself, so a vector made here is not even equal to its own copy under
    // operator==.
    static Vector2D getNaN()
    {
        constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
        return {NOT_A_NUMBER, NOT_A_NUMBER};
    }

    Vector2D operator+(const Vector2D& other) const { return {x + other.x, y + other.y}; }
    Vector2D operator-(const Vector2D& other) const { return {x - other.x, y - other.y}; }
    Vector2D operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const Vector2D&) const = default;
};

struct Vector3D {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const Vector3D&) const = default;
};

} // namespace Vorn
