// Matrix4: the affine transform from an object's local space to its parent's (and, chained, to
// the world). Only the scene graph builds these; callers read world positions off SceneObject.
#pragma once

#include <array>

#include "platform/Vector3.h"

namespace chipfall {

class Matrix4 {
public:
    static Matrix4 Identity();
    // Translation × rotation × scale, with the rotation applied about z, then x, then y (degrees).
    static Matrix4 TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 TransformPoint(Vector3 p) const;
    // The inverse of an affine matrix; a singular one (a zero scale) inverts to the identity
    // rather than to infinities, so a squashed object never poisons its children's positions.
    Matrix4 InverseAffine() const;

    float At(int row, int column) const { return m_[row * 4 + column]; }

private:
    std::array<float, 16> m_{};
};

}  // namespace chipfall
