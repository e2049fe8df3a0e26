#pragma once
// 4x4 float matrix for column vectors (p' = M * p), stored column-major; m(row, col).
#include <array>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector4.h"

namespace engine {

struct Matrix4x4 {
  std::array<float, 16> m{};  // m[col * 4 + row]

  [[nodiscard]] float operator()(int row, int col) const noexcept { return m[static_cast<std::size_t>(col * 4 + row)]; }
  [[nodiscard]] float& operator()(int row, int col) noexcept { return m[static_cast<std::size_t>(col * 4 + row)]; }

  [[nodiscard]] static Matrix4x4 Identity() noexcept;
  [[nodiscard]] static Matrix4x4 Translate(Vector3 t) noexcept;
  [[nodiscard]] static Matrix4x4 Rotate(Quaternion q) noexcept;
  [[nodiscard]] static Matrix4x4 Scale(Vector3 s) noexcept;
  // Translation * Rotation * Scale: scales first, then rotates, then moves.
  [[nodiscard]] static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) noexcept;

  [[nodiscard]] Vector4 GetColumn(int col) const noexcept;
  [[nodiscard]] Vector4 GetRow(int row) const noexcept;
  void SetColumn(int col, Vector4 v) noexcept;
  [[nodiscard]] Vector3 GetPosition() const noexcept { return {(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)}; }
  // Rotation part of an orthonormal (unscaled) upper 3x3.
  [[nodiscard]] Quaternion Rotation() const noexcept;
  // Length of each of the first three columns.
  [[nodiscard]] Vector3 LossyScale() const noexcept;

  [[nodiscard]] float Determinant() const noexcept;
  // General inverse; a singular matrix gives all zeros.
  [[nodiscard]] Matrix4x4 Inverse() const noexcept;
  [[nodiscard]] Matrix4x4 Transpose() const noexcept;

  // Full projective transform (divides by w).
  [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const noexcept;
  // Affine transform: ignores the bottom row.
  [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 p) const noexcept;
  // Upper 3x3 only: directions and offsets.
  [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const noexcept;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept;
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v) noexcept;
  friend bool operator==(const Matrix4x4&, const Matrix4x4&) noexcept = default;
};

}  // namespace engine
