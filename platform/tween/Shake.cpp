/*
 * Shakes a transform by moving it along a list of random points around its starting value. Capture
 * builds the list when the shake starts, and ApplyTime then maps elapsed time to a place on it.
 * The same core serves position and scale, told apart by a pair of member pointers.
 */
#include "platform/tween/Shake.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"

namespace tween {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The local position or scale of a transform.
struct ShakenValue {
  Vector3 (engine::Transform::*get)() const noexcept;
  void (engine::Transform::*set)(Vector3) noexcept;
};
constexpr ShakenValue kPosition{&engine::Transform::LocalPosition, &engine::Transform::SetLocalPosition};
constexpr ShakenValue kScale{&engine::Transform::LocalScale, &engine::Transform::SetLocalScale};

class ShakeCore final : public detail::Core {
 public:
  ShakeCore(engine::Transform* transform, ShakenValue value, const ShakeSettings& s, std::uint32_t seed)
      : transform_(transform), value_(value), settings_(s), seed_(seed) {}

 protected:
  void Capture() override {
    origin_ = (transform_->*value_.get)();
    points_.clear();
    // A duration of 0.5 at 10 points a second gives 5 points: 4 random ones and the return to the
    // origin. At least 1 is kept, so the list is not empty.
    const int count = std::max(
        1, static_cast<int>(std::lround(settings_.duration * static_cast<float>(settings_.vibrato))));
    std::minstd_rand random(seed_);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Vector3 direction = Vector3{unit(random), unit(random), unit(random)}.Normalized();
    // Normalising a zero vector gives no usable direction, so up stands in.
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    for (int k = 0; k < count - 1; ++k) {
      // With 5 points the fades are 1, 0.8, 0.6 and 0.4.
      const float fade = settings_.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
      const float turn = settings_.randomness * unit(random);
      const Vector3 axis = Vector3{unit(random), unit(random), unit(random)}.Normalized();
      direction = axis == Vector3::Zero() ? -direction : Quaternion::AngleAxis(turn, axis) * -direction;
      Vector3 p = origin_ + direction * (settings_.strength * fade);
      if (settings_.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
      points_.push_back(p);
    }
    // Closes the path, so the shake ends exactly where it began.
    points_.push_back(origin_);
  }
  void ApplyTime(float time) override {
    const float length = Length();
    const float t = length > 0.0f ? std::clamp(time / length, 0.0f, 1.0f) : 1.0f;
    // Each point gets an equal share of the time. With 5 points, t = 0.5 gives 2.5: halfway from
    // the second point to the third. At t = 1 the index is capped at 4 and the fraction becomes 1,
    // landing on the last point.
    const float scaled = t * static_cast<float>(points_.size());
    const auto index = std::min(points_.size() - 1, static_cast<std::size_t>(scaled));
    const Vector3 from = index == 0 ? origin_ : points_[index - 1];
    (transform_->*value_.set)(Vector3::Lerp(from, points_[index], scaled - static_cast<float>(index)));
  }

 private:
  engine::Transform* transform_;
  ShakenValue value_;
  ShakeSettings settings_;
  std::uint32_t seed_;
  Vector3 origin_;
  std::vector<Vector3> points_;
};

Tween Shake(engine::Transform* transform, ShakenValue value, const ShakeSettings& settings) {
  assert(transform);
  // Counts the shakes made, so each gets its own seed while the same order of creation repeats the
  // same shakes.
  static std::uint32_t shakes = 0;
  auto core = std::make_shared<ShakeCore>(transform, value, settings, ++shakes);
  core->duration = std::max(settings.duration, 0.0f);
  core->ease = Ease::Linear;
  core->target = transform;
  core->hasTarget = true;
  detail::TweenDriver::Current().Add(core);
  return Tween(core);
}

}  // namespace

Tween ShakePosition(engine::Transform* transform, const ShakeSettings& settings) {
  return Shake(transform, kPosition, settings);
}

Tween ShakeScale(engine::Transform* transform, const ShakeSettings& settings) {
  return Shake(transform, kScale, settings);
}

}  // namespace tween
