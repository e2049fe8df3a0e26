#pragma once
// The edge between the engine's float maths and the package's fixed point: float -> fixed
// truncates toward zero (PhysFixed::FromFloat), fixed -> float rounds to nearest.
#include "platform/engine/Quaternion.h"
#include "platform/physfix/PhysQuaternion.h"

namespace physfix {

[[nodiscard]] inline PhysVector3 FromEngine(engine::Vector3 v) noexcept {
  return {PhysFixed::FromFloat(v.x), PhysFixed::FromFloat(v.y), PhysFixed::FromFloat(v.z)};
}
[[nodiscard]] inline PhysQuaternion FromEngine(engine::Quaternion q) noexcept {
  return {PhysFixed::FromFloat(q.x), PhysFixed::FromFloat(q.y), PhysFixed::FromFloat(q.z), PhysFixed::FromFloat(q.w)};
}
[[nodiscard]] inline engine::Vector3 ToEngine(const PhysVector3& v) noexcept { return {v.x.AsFloat(), v.y.AsFloat(), v.z.AsFloat()}; }
[[nodiscard]] inline engine::Quaternion ToEngine(const PhysQuaternion& q) noexcept {
  return {q.x.AsFloat(), q.y.AsFloat(), q.z.AsFloat(), q.w.AsFloat()};
}

}  // namespace physfix
