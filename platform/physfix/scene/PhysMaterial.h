#pragma once
// PhysMaterial: the surface of a scene object's deterministic colliders. A collider copies it when
// it joins the world or is given the material; later edits reach colliders given it again.
#include "platform/engine/Component.h"
#include "platform/physfix/PhysColliderState.h"

namespace physfix {

class PhysMaterial : public engine::Component {
 public:
  PhysFixed friction = PhysSurface{}.friction;
  PhysFixed restitution = PhysSurface{}.restitution;

  [[nodiscard]] PhysSurface Surface() const noexcept { return {friction, restitution}; }
};

}  // namespace physfix
