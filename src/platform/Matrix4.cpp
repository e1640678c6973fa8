/*
 * Builds, chains, applies and inverts affine transforms stored row by row, with the translation in
 * the last column and points treated as columns. TRS makes a local-to-parent matrix, and a product
 * applies its right factor first, so parent * child takes the child's local points through the
 * parent as well. InverseAffine goes the other way and, like TransformPoint, takes the bottom row
 * to be 0, 0, 0, 1.
 */
#include "platform/Matrix4.h"

#include <cmath>
#include <numbers>

namespace chipfall {

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    r.m_[0] = r.m_[5] = r.m_[10] = r.m_[15] = 1;
    return r;
}

Matrix4 Matrix4::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    // Most objects of a 2D board are not turned at all; their transforms need no trigonometry.
    auto turn = [](float degrees, float& c, float& s) {
        if (degrees == 0) {
            c = 1;
            s = 0;
        } else {
            c = std::cos(degrees * toRadians);
            s = std::sin(degrees * toRadians);
        }
    };
    float cx, sx, cy, sy, cz, sz;
    turn(eulerDegrees.x, cx, sx);
    turn(eulerDegrees.y, cy, sy);
    turn(eulerDegrees.z, cz, sz);
    // R = Ry · Rx · Rz, so a point is turned about z first.
    float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Matrix4 out;
    float s[3] = {scale.x, scale.y, scale.z};
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns makes the scale act before the rotation: with scale (2, 1, 1) and a
        // 90° turn about z, the point (1, 0, 0) lands at about (0, 2, 0).
        for (int column = 0; column < 3; ++column) out.m_[row * 4 + column] = r[row][column] * s[column];
    }
    out.m_[3] = position.x;
    out.m_[7] = position.y;
    out.m_[11] = position.z;
    out.m_[15] = 1;
    return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m_[row * 4 + k] * o.m_[k * 4 + column];
            out.m_[row * 4 + column] = sum;
        }
    }
    return out;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
    return {m_[0] * p.x + m_[1] * p.y + m_[2] * p.z + m_[3], m_[4] * p.x + m_[5] * p.y + m_[6] * p.z + m_[7],
            m_[8] * p.x + m_[9] * p.y + m_[10] * p.z + m_[11]};
}

Matrix4 Matrix4::InverseAffine() const {
    const float a = m_[0], b = m_[1], c = m_[2];
    const float d = m_[4], e = m_[5], f = m_[6];
    const float g = m_[8], h = m_[9], i = m_[10];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // For a TRS matrix the determinant is the product of the scales, so tiny ones count as
    // singular too: 0.00001 on each axis gives 1e-15.
    if (std::fabs(det) < 1e-12f) return Identity();
    const float k = 1.0f / det;
    Matrix4 out;
    float inv[3][3] = {
        {(e * i - f * h) * k, (c * h - b * i) * k, (b * f - c * e) * k},
        {(f * g - d * i) * k, (a * i - c * g) * k, (c * d - a * f) * k},
        {(d * h - e * g) * k, (b * g - a * h) * k, (a * e - b * d) * k},
    };
    const float t[3] = {m_[3], m_[7], m_[11]};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) out.m_[row * 4 + column] = inv[row][column];
        // The old translation has to pass through the inverted 3x3 part: for scale 2 and x
        // position 6, inv is 0.5 and the offset -3, so 10 maps back to 2.
        out.m_[row * 4 + 3] = -(inv[row][0] * t[0] + inv[row][1] * t[1] + inv[row][2] * t[2]);
    }
    out.m_[15] = 1;
    return out;
}

}  // namespace chipfall
