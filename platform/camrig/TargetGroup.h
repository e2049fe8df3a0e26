#pragma once
// A group of transforms that the rig's cameras can follow or look at as one target: members with a
// weight and a radius. A framing camera aims at the weighted centre and keeps the sphere that
// encloses every weighted member (centre distance plus its radius) in view.
#include <optional>
#include <vector>

#include "platform/engine/Transform.h"

namespace camrig {

struct BoundingSphere {
  engine::Vector3 centre;
  float radius = 0.0f;
};

class TargetGroup : public engine::Behaviour {
 public:
  struct Target {
    engine::Ref<engine::Transform> target;
    float weight = 1.0f;
    float radius = 0.0f;
  };

  [[nodiscard]] const std::vector<Target>& Targets() const noexcept { return targets_; }
  // Replaces the whole member list.
  void SetTargets(std::vector<Target> targets) { targets_ = std::move(targets); }
  // Computed on each call from the members that live and weigh more than 0; none without such.
  [[nodiscard]] std::optional<BoundingSphere> Sphere() const;

 private:
  std::vector<Target> targets_;
};

}  // namespace camrig
