// The utility library's fixed-point conversions for the fixed-point physics package and its random
// numbers (the rest of Util is in Util.cpp and the files it names).
#include <cstdio>
#include <cstdlib>

#include "framework/util/Util.h"
#include "platform/engine/Random.h"

namespace Corvane {

using physfix::PhysFixed;

Result<PhysFixed> Util::FloatToFP(const ScriptValue& o) {
  const Result<float> value = Float(o);
  if (!value) return Result<PhysFixed>::Fail(value.Error());
  return PhysFixed::FromFloat(value.Value());
}

Result<PhysFixed> Util::IntToFP(const ScriptValue& o) {
  const Result<std::int32_t> value = Int(o);
  if (!value) return Result<PhysFixed>::Fail(value.Error());
  return PhysFixed::FromInt(value.Value());
}

Result<PhysFixed> Util::LongToFP(const ScriptValue& o) {
  const Result<std::int64_t> value = Long(o);
  if (!value) return Result<PhysFixed>::Fail(value.Error());
  return PhysFixed::FromInt(value.Value());
}

float Util::FPToFloat(PhysFixed o) {
  // The float's short decimal form, read back: the digits a script printed would show.
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(o.AsFloat()));
  return std::strtof(text, nullptr);
}

physfix::PhysVector3 Util::Vector3ToPhysVector(engine::Vector3 v) noexcept {
  return {PhysFixed::FromFloat(v.x), PhysFixed::FromFloat(v.y), PhysFixed::FromFloat(v.z)};
}

physfix::PhysQuaternion Util::QuaternionToPhysQuaternion(engine::Quaternion q) noexcept {
  return {PhysFixed::FromFloat(q.x), PhysFixed::FromFloat(q.y), PhysFixed::FromFloat(q.z), PhysFixed::FromFloat(q.w)};
}

PhysFixed Util::GetV3ToV3AngleByFP(const physfix::PhysVector3& from, const physfix::PhysVector3& to,
                                   const physfix::PhysVector3& up) noexcept {
  using physfix::PhysVector3;
  const int sign = PhysFixed::Sign(PhysVector3::Dot(up, PhysVector3::Cross(from, to)));
  return PhysVector3::Angle(from, to) * static_cast<std::int64_t>(sign);
}

int Util::Random(int min, int max) noexcept { return engine::Random::Range(min, max); }

float Util::Random(float min, float max) noexcept { return engine::Random::Range(min, max); }

}  // namespace Corvane
