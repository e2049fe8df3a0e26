/*
 * Moves a camera's own transform toward a pose worked out from two optional targets. The position
 * is settled first, because the aim is measured from the new position and not the old one.
 * Enabling a camera adds it to one shared list and arms a snap, which the next update uses up;
 * disabling takes it off the list again.
 */
#include "platform/camrig/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camrig/Damper.h"

namespace camrig {

namespace {

std::vector<VirtualCamera*>& LiveList() {
  static std::vector<VirtualCamera*> live;
  return live;
}

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Live() noexcept { return LiveList(); }

void VirtualCamera::OnEnable() {
  static std::uint64_t activations = 0;
  // Counting starts at 1, so an order of 0 means the camera has not been enabled yet.
  activationOrder_ = ++activations;
  snap_ = true;
  LiveList().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(LiveList(), this); }

std::optional<VirtualCamera::TargetPoint> VirtualCamera::PointOf(const engine::Transform* target) {
  if (!target) return std::nullopt;
  if (const auto* group = target->GetComponent<TargetGroup>()) {
    const auto sphere = group->Sphere();
    if (!sphere) return std::nullopt;
    return TargetPoint{sphere->centre, sphere->radius};
  }
  return TargetPoint{target->Position(), std::nullopt};
}

void VirtualCamera::UpdateState(float deltaTime) {
  engine::Transform* self = GetTransform();
  // Damping a distance of 1 gives the fraction of the remaining way to cover, which then serves
  // both the position step and the Slerp. A snap covers all of it.
  const auto damp = [&](float dampTime) { return snap_ ? 1.0f : Damper::Damp(1.0f, dampTime, deltaTime); };

  engine::Vector3 position = self->Position();
  if (const auto follow = PointOf(follow_.Get())) {
    engine::Vector3 offset = body.followOffset;
    if (follow->groupRadius && offset.Magnitude() > 0.0f) {
      const float halfView = std::tan(lens.fieldOfView * 0.5f * engine::Mathf::kDeg2Rad);
      const float framing = std::max(body.groupFramingSize, 0.01f);
      // A radius of 5 at framing 0.5 and a 90 degree field of view gives 5 / (0.5 * 1) = 10.
      const float distance = *follow->groupRadius / (framing * halfView);
      offset = offset.Normalized() * std::max(offset.Magnitude(), distance);
    }
    const engine::Vector3 desired = follow->point + offset;
    position = position + (desired - position) * damp(body.damping);
  }

  engine::Quaternion rotation = self->Rotation();
  if (const auto look = PointOf(lookAt_.Get())) {
    const engine::Vector3 toTarget = look->point + aim.trackedObjectOffset - position;
    // A camera sitting exactly on its target has no direction to look in, so it keeps its
    // rotation.
    if (toTarget.Magnitude() > 0.0f)
      rotation = engine::Quaternion::Slerp(rotation, engine::Quaternion::LookRotation(toTarget), damp(aim.damping));
  }

  self->SetPosition(position);
  self->SetRotation(rotation);
  state_ = {position, rotation, lens};
  snap_ = false;
}

void VirtualCamera::ReadProperties(const engine::PropertyMap& p) {
  priority_ = p.GetInt("priority", priority_);
  lens.fieldOfView = p.GetFloat("fieldOfView", lens.fieldOfView);
  lens.nearClipPlane = p.GetFloat("nearClipPlane", lens.nearClipPlane);
  lens.farClipPlane = p.GetFloat("farClipPlane", lens.farClipPlane);
  body.followOffset = p.GetVector3("followOffset", body.followOffset);
  body.damping = p.GetFloat("bodyDamping", body.damping);
  body.groupFramingSize = p.GetFloat("groupFramingSize", body.groupFramingSize);
  aim.trackedObjectOffset = p.GetVector3("trackedObjectOffset", aim.trackedObjectOffset);
  aim.damping = p.GetFloat("aimDamping", aim.damping);
}

}  // namespace camrig
