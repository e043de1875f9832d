#pragma once

#include "Host/Export.h"
#include "Host/Utils/Vector.h"

#include <array>

namespace Vorn {

/// A rotation. Euler XYZ angles are radians about the fixed axes: about x first, then y, then z.
struct HOST_EXPORT Matrix3x3 {
    std::array<std::array<double, 3>, 3> rows{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    static Matrix3x3 getEulerXYZRotation(double x, double y, double z);
    /// x and z lie in [-π, π], y in [-π/2, π/2]. Where the axes x and z coincide, z is 0.
    Vector3D getEulerXYZAngles() const;
};

/// A placement as the tool model stores it: the rotation, then the translation.
struct Transform3D {
    Matrix3x3 rotation;
    Vector3D translation;
};

/// The homogeneous matrix of a placement.
class Matrix4x4 {
public:
    explicit Matrix4x4(const Transform3D& transform) : m_transform(transform) {}
    Matrix4x4(const Matrix3x3& rotation, const Vector3D& translation) : m_transform{rotation, translation} {}

    Matrix3x3 getRotation() const { return m_transform.rotation; }
    Vector3D getTranslation() const { return m_transform.translation; }
    Transform3D toTransform3D() const { return m_transform; }

private:
    Transform3D m_transform;
};

} // namespace Vorn
