#pragma once
// The plain forms of the normalise, the rotation of a vector, the blend and the look rotation: every vector
// normalised in full, every product in 128 bits and every basis part divided, on the plain roots and
// divisions. Tests hold the fast forms to these bit for bit, and benchmarks run them as the baseline.

#include <array>
#include <bit>
#include <cstdint>

#include "platform/fixed/SimQuaternion.h"
#include "platform/fixed/testing/WideMathReference.h"

namespace simfw::reference {

template <std::size_t N>
[[nodiscard]] constexpr std::array<std::int64_t, N> NormalizeRaw(std::array<std::int64_t, N> v, int outBits = 16) noexcept {
  std::uint64_t largest = 0;
  for (const std::int64_t c : v) {
    largest = detail::UnsignedAbs(c) > largest ? detail::UnsignedAbs(c) : largest;
  }
  if (largest == 0) {
    return v;
  }
  const int drop = std::bit_width(largest) > 62 ? std::bit_width(largest) - 62 : 0;
  Uint128 sum = 0;
  for (std::int64_t& c : v) {
    c >>= drop;
    sum += static_cast<Uint128>(detail::UnsignedAbs(c)) * detail::UnsignedAbs(c);
  }
  const int headroom = (128 - detail::BitWidth(sum)) / 2;
  const int extra = headroom < 32 ? headroom : 32;
  const auto length = static_cast<Int128>(Isqrt(sum << (2 * extra)));
  std::array<std::int64_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    out[i] = static_cast<std::int64_t>(RoundDiv(static_cast<Int128>(v[i]) * detail::Pow2(outBits + extra), length));
  }
  return out;
}

// v rotated by q: v + w t + u x t with t = 2 (u x v), every product in 128 bits.
[[nodiscard]] constexpr SimVector3 Rotate(const SimQuaternion& q, const SimVector3& v) noexcept {
  const detail::Wide3 u{q.x.raw, q.y.raw, q.z.raw};
  const detail::Wide3 half = detail::Cross3(u, detail::Widen(v.Raws()));
  const detail::Wide3 t{2 * half[0], 2 * half[1], 2 * half[2]};
  const detail::Wide3 ut = detail::Cross3(u, t);
  const auto axis = [&](std::size_t i, SimFixed c) {
    return SimFixed{detail::Wrap64(detail::RoundShift(Int128{c.raw} * detail::Pow2(32) + q.w.raw * t[i] + ut[i], 32))};
  };
  return {axis(0, v.x), axis(1, v.y), axis(2, v.z)};
}

[[nodiscard]] constexpr SimVector3 Normalized(const SimVector3& v) noexcept { return SimVector3::FromRaws(NormalizeRaw(v.Raws())); }

[[nodiscard]] constexpr SimQuaternion Normalized(const SimQuaternion& q) noexcept {
  const auto n = NormalizeRaw(std::array<std::int64_t, 4>{q.x.raw, q.y.raw, q.z.raw, q.w.raw});
  return {SimFixed{n[0]}, SimFixed{n[1]}, SimFixed{n[2]}, SimFixed{n[3]}};
}

// The blend along the shorter way: every part blended, then the four normalised.
[[nodiscard]] constexpr SimQuaternion LerpUnclamped(const SimQuaternion& a, const SimQuaternion& b, SimFixed t) noexcept {
  const Int128 dot = Int128{a.x.raw} * b.x.raw + Int128{a.y.raw} * b.y.raw + Int128{a.z.raw} * b.z.raw + Int128{a.w.raw} * b.w.raw;
  const SimQuaternion to = dot < 0 ? SimQuaternion{-b.x, -b.y, -b.z, -b.w} : b;
  const auto blend = [t](SimFixed from, SimFixed target) { return SimFixed::LerpUnclamped(from, target, t); };
  return Normalized(SimQuaternion{blend(a.x, to.x), blend(a.y, to.y), blend(a.z, to.z), blend(a.w, to.w)});
}

// The rotation of an orthonormal basis (columns right, up, forward): the largest of the four
// diagonal combinations gives the root, the other three parts divide by it.
[[nodiscard]] constexpr SimQuaternion FromBasis(const SimVector3& r, const SimVector3& u, const SimVector3& f) noexcept {
  const auto root = [](Int128 q16) { return 2 * static_cast<Int128>(Isqrt(static_cast<Uint128>(q16 > 0 ? q16 : 0) << 48)); };
  const auto part = [](Int128 q16, Int128 s) { return SimFixed{static_cast<std::int64_t>(RoundDiv(q16 * detail::Pow2(32), s))}; };
  const auto quarter = [](Int128 s) { return SimFixed{static_cast<std::int64_t>(detail::RoundShift(s, 18))}; };
  const Int128 rx = r.x.raw, ry = r.y.raw, rz = r.z.raw, ux = u.x.raw, uy = u.y.raw, uz = u.z.raw, fx = f.x.raw,
               fy = f.y.raw, fz = f.z.raw;
  const Int128 one = SimFixed::kOneRaw;
  SimQuaternion q{};
  if (rx + uy + fz > 0) {
    const Int128 s = root(one + rx + uy + fz);
    q = {part(uz - fy, s), part(fx - rz, s), part(ry - ux, s), quarter(s)};
  } else if (rx > uy && rx > fz) {
    const Int128 s = root(one + rx - uy - fz);
    q = {quarter(s), part(ux + ry, s), part(fx + rz, s), part(uz - fy, s)};
  } else if (uy > fz) {
    const Int128 s = root(one + uy - rx - fz);
    q = {part(ux + ry, s), quarter(s), part(fy + uz, s), part(fx - rz, s)};
  } else {
    const Int128 s = root(one + fz - rx - uy);
    q = {part(fx + rz, s), part(fy + uz, s), quarter(s), part(ry - ux, s)};
  }
  return Normalized(q);
}

// Forward along forward, up as near to up as it can be; the cases of SimQuaternion::LookRotation.
[[nodiscard]] constexpr SimQuaternion LookRotation(const SimVector3& forward, const SimVector3& up = SimVector3::kUp) noexcept {
  const SimVector3 f = Normalized(forward);
  if (f == SimVector3::kZero) {
    return SimQuaternion::kIdentity;
  }
  const SimVector3 r = Normalized(SimVector3::Cross(up, f));
  if (r == SimVector3::kZero) {
    if (f.z.raw < 0 && f.x == SimFixed::kZero && f.y == SimFixed::kZero) {
      return {SimFixed::kZero, SimFixed::kOne, SimFixed::kZero, SimFixed::kZero};
    }
    return Normalized(SimQuaternion{-f.y, f.x, SimFixed::kZero, SimFixed::kOne + f.z});
  }
  return FromBasis(r, SimVector3::Cross(f, r), f);
}

}  // namespace simfw::reference
