/*
 * Builds a rotation matrix from three angles and reads the angles back from a matrix. The rows are
 * the product of the z, y and x rotations in that order, and the reading relies on exactly this
 * layout, so both methods must change together.
 */
#include "Host/Utils/Matrix.h"

#include <cmath>

namespace Vorn {

Matrix3x3 Matrix3x3::getEulerXYZRotation(double x, double y, double z)
{
    const double sinX = std::sin(x);
    const double cosX = std::cos(x);
    const double sinY = std::sin(y);
    const double cosY = std::cos(y);
    const double sinZ = std::sin(z);
    const double cosZ = std::cos(z);

    Matrix3x3 rotation;
    rotation.rows[0] = {cosZ * cosY, cosZ * sinY * sinX - sinZ * cosX, cosZ * sinY * cosX + sinZ * sinX};
    rotation.rows[1] = {sinZ * cosY, sinZ * sinY * sinX + cosZ * cosX, sinZ * sinY * cosX - cosZ * sinX};
    rotation.rows[2] = {-sinY, cosY * sinX, cosY * cosX};
    return rotation;
}

Vector3D Matrix3x3::getEulerXYZAngles() const
{
    constexpr double GIMBAL_LOCK = 1e-12;
    const double cosY = std::hypot(rows[0][0], rows[1][0]);
    // Subtracting from zero, unlike negating, makes no negative zero.
    const double y = std::atan2(0 - rows[2][0], cosY);
    if (cosY < GIMBAL_LOCK) {
        // With cosY near 0 the matrix shows only x - z or x + z; taking z as 0 leaves cosX and
        // -sinX here.
        return {std::atan2(0 - rows[1][2], rows[1][1]), y, 0};
    }
    return {std::atan2(rows[2][1], rows[2][2]), y, std::atan2(rows[1][0], rows[0][0])};
}

} // namespace Vorn
