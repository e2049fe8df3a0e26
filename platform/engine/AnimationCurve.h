#pragma once
// A keyframed float curve: cubic Hermite segments between keys sorted by time, each key with the
// slopes (value per second) on its two sides. Before the first key the curve holds the first value,
// after the last key the last value. An infinite slope on either side of a segment holds the left
// key's value across it (a step). An empty curve reads 0. Plain value.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; of keys with equal times the first is kept.
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Straight from (t0, v0) to (t1, v1).
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat ends.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  [[nodiscard]] float Evaluate(float time) const noexcept;
  // Index of the new key; -1 (nothing added) when a key already sits at that time.
  int AddKey(Keyframe key);
  [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
