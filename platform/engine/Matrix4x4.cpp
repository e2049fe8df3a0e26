/*
 * Builds, multiplies, inverts and takes apart 4x4 transforms for column vectors. Translate, Rotate
 * and Scale start from Identity and overwrite only the entries they need, while TRS starts from
 * Rotate. Determinant and Inverse both draw on one set of 2x2 minors, and the point and vector
 * functions differ in how much of the matrix they apply.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Identity() noexcept {
  Matrix4x4 r;
  r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) noexcept {
  Matrix4x4 r = Identity();
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) noexcept {
  // Expects a unit quaternion. A quarter turn about z has z = w = 0.7071, so zz and wz are both 1
  // and the first column becomes (0, 1, 0).
  const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r = Identity();
  r(0, 0) = 1 - (yy + zz);
  r(1, 0) = xy + wz;
  r(2, 0) = xz - wy;
  r(0, 1) = xy - wz;
  r(1, 1) = 1 - (xx + zz);
  r(2, 1) = yz + wx;
  r(0, 2) = xz + wy;
  r(1, 2) = yz - wx;
  r(2, 2) = 1 - (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) noexcept {
  Matrix4x4 r = Identity();
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) noexcept {
  Matrix4x4 r = Rotate(q);
  // Scaling the rotation's columns equals multiplying by Scale on the right, without a full matrix
  // product; the translation is written afterwards and stays unscaled.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Vector4 Matrix4x4::GetColumn(int col) const noexcept {
  return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
}

Vector4 Matrix4x4::GetRow(int row) const noexcept {
  return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

void Matrix4x4::SetColumn(int col, Vector4 v) noexcept {
  (*this)(0, col) = v.x;
  (*this)(1, col) = v.y;
  (*this)(2, col) = v.z;
  (*this)(3, col) = v.w;
}

Quaternion Matrix4x4::Rotation() const noexcept {
  const Matrix4x4& a = *this;
  const float trace = a(0, 0) + a(1, 1) + a(2, 2);
  Quaternion q;
  // A rotation's trace is 4 * w * w - 1, so here |w| exceeds 0.5 and s, which is 4 * |w|, exceeds
  // 2. Identity gives s = 4 and w = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(a(2, 1) - a(1, 2)) / s, (a(0, 2) - a(2, 0)) / s, (a(1, 0) - a(0, 1)) / s, 0.25f * s};
  } else if (a(0, 0) > a(1, 1) && a(0, 0) > a(2, 2)) {
    // With w small, divide by the largest of x, y and z instead. A half turn about x has trace -1,
    // which would make the first branch's s zero; here s = 4 and x = 1.
    const float s = std::sqrt(1.0f + a(0, 0) - a(1, 1) - a(2, 2)) * 2.0f;
    q = {0.25f * s, (a(0, 1) + a(1, 0)) / s, (a(0, 2) + a(2, 0)) / s, (a(2, 1) - a(1, 2)) / s};
  } else if (a(1, 1) > a(2, 2)) {
    const float s = std::sqrt(1.0f + a(1, 1) - a(0, 0) - a(2, 2)) * 2.0f;
    q = {(a(0, 1) + a(1, 0)) / s, 0.25f * s, (a(1, 2) + a(2, 1)) / s, (a(0, 2) - a(2, 0)) / s};
  } else {
    const float s = std::sqrt(1.0f + a(2, 2) - a(0, 0) - a(1, 1)) * 2.0f;
    q = {(a(0, 2) + a(2, 0)) / s, (a(1, 2) + a(2, 1)) / s, 0.25f * s, (a(1, 0) - a(0, 1)) / s};
  }
  return Quaternion::Normalize(q);
}

// A length carries no sign, so a mirroring scale of -2 reads back as 2.
Vector3 Matrix4x4::LossyScale() const noexcept {
  return {static_cast<Vector3>(GetColumn(0)).Magnitude(), static_cast<Vector3>(GetColumn(1)).Magnitude(),
          static_cast<Vector3>(GetColumn(2)).Magnitude()};
}

namespace {

// Cofactor expansion over 2x2 sub-determinants of the top and bottom row pairs.
struct Minors {
  // The s values come from rows 0 and 1, the c values from rows 2 and 3; both run through the
  // column pairs 01, 02, 03, 12, 13, 23.
  float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
  explicit Minors(const Matrix4x4& a) noexcept
      : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
        s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
        s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
        s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
        s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
        s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
        c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
        c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
        c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
        c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
        c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
        c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}
  [[nodiscard]] float Determinant() const noexcept {
    // Each s pairs with the c of the other two columns. For Scale(2, 3, 4) only s0 * c5 = 6 * 4 is
    // non-zero, giving 24.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  }
};

}  // namespace

float Matrix4x4::Determinant() const noexcept { return Minors(*this).Determinant(); }

Matrix4x4 Matrix4x4::Inverse() const noexcept {
  const Matrix4x4& a = *this;
  const Minors k(a);
  const float det = k.Determinant();
  Matrix4x4 r;
  // The limit is absolute, whatever the size of the entries; below it the still zeroed r is
  // returned instead of dividing.
  if (std::abs(det) < 1e-30f) return r;
  const float inv = 1.0f / det;
  // Transposed cofactors over the determinant: columns 0 and 1 of the result use the c minors,
  // columns 2 and 3 the s minors. With Scale(2, 3, 4) this entry is 3 * 4 / 24 = 0.5.
  r(0, 0) = (a(1, 1) * k.c5 - a(1, 2) * k.c4 + a(1, 3) * k.c3) * inv;
  r(0, 1) = (-a(0, 1) * k.c5 + a(0, 2) * k.c4 - a(0, 3) * k.c3) * inv;
  r(0, 2) = (a(3, 1) * k.s5 - a(3, 2) * k.s4 + a(3, 3) * k.s3) * inv;
  r(0, 3) = (-a(2, 1) * k.s5 + a(2, 2) * k.s4 - a(2, 3) * k.s3) * inv;
  r(1, 0) = (-a(1, 0) * k.c5 + a(1, 2) * k.c2 - a(1, 3) * k.c1) * inv;
  r(1, 1) = (a(0, 0) * k.c5 - a(0, 2) * k.c2 + a(0, 3) * k.c1) * inv;
  r(1, 2) = (-a(3, 0) * k.s5 + a(3, 2) * k.s2 - a(3, 3) * k.s1) * inv;
  r(1, 3) = (a(2, 0) * k.s5 - a(2, 2) * k.s2 + a(2, 3) * k.s1) * inv;
  r(2, 0) = (a(1, 0) * k.c4 - a(1, 1) * k.c2 + a(1, 3) * k.c0) * inv;
  r(2, 1) = (-a(0, 0) * k.c4 + a(0, 1) * k.c2 - a(0, 3) * k.c0) * inv;
  r(2, 2) = (a(3, 0) * k.s4 - a(3, 1) * k.s2 + a(3, 3) * k.s0) * inv;
  r(2, 3) = (-a(2, 0) * k.s4 + a(2, 1) * k.s2 - a(2, 3) * k.s0) * inv;
  r(3, 0) = (-a(1, 0) * k.c3 + a(1, 1) * k.c1 - a(1, 2) * k.c0) * inv;
  r(3, 1) = (a(0, 0) * k.c3 - a(0, 1) * k.c1 + a(0, 2) * k.c0) * inv;
  r(3, 2) = (-a(3, 0) * k.s3 + a(3, 1) * k.s1 - a(3, 2) * k.s0) * inv;
  r(3, 3) = (a(2, 0) * k.s3 - a(2, 1) * k.s1 + a(2, 2) * k.s0) * inv;
  return r;
}

Matrix4x4 Matrix4x4::Transpose() const noexcept {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const noexcept {
  const Vector4 v = *this * Vector4(p, 1.0f);
  // A w of 0 is a point at infinity, so the division is skipped.
  return v.w == 0.0f ? static_cast<Vector3>(v) : Vector3{v.x / v.w, v.y / v.w, v.z / v.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const noexcept { return MultiplyVector(p) + GetPosition(); }

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const noexcept {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// Applied to a vector, a * b acts with b first and a second.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      r(row, col) = sum;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) noexcept {
  return {Vector4::Dot(a.GetRow(0), v), Vector4::Dot(a.GetRow(1), v), Vector4::Dot(a.GetRow(2), v),
          Vector4::Dot(a.GetRow(3), v)};
}

}  // namespace engine
