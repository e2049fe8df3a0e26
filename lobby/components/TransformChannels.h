#pragma once
// The rotation and scale channels both transform animators drive: local Euler angles, then local
// scale, each only when its driver has an axis set. Rotations blend the Euler angles component by
// component, with no shortest-path correction (350 to 10 degrees turns back through 180); the
// current angles are read as the transform reports them (0..360).
#include "lobby/components/AxisDrivers.h"
#include "platform/engine/Transform.h"

namespace EZComponent::EZAnimation {

class TransformChannels {
 public:
  [[nodiscard]] V3Driver rotationDriver() const noexcept { return m_RotationDriver; }
  void SetRotationDriver(V3Driver d) noexcept { m_RotationDriver = d; }
  [[nodiscard]] V3Driver scaleDriver() const noexcept { return m_ScaleDriver; }
  void SetScaleDriver(V3Driver d) noexcept { m_ScaleDriver = d; }

 protected:
  // Blends rotation and scale between start and end by t.
  void ApplyRotationAndScale(engine::Transform& transform, Vector3 startRotation, Vector3 endRotation, Vector3 startScale,
                             Vector3 endScale, float t) const {
    if (m_RotationDriver)
      transform.SetLocalEulerAngles(Drive(m_RotationDriver, transform.LocalEulerAngles(), startRotation, endRotation, t));
    if (m_ScaleDriver) transform.SetLocalScale(Drive(m_ScaleDriver, transform.LocalScale(), startScale, endScale, t));
  }
  // "rotationDriver", "scaleDriver" (0/1 per axis, x,y,z).
  void ReadDrivers(const engine::PropertyMap& p) {
    m_RotationDriver = V3Driver::Read(p, "rotationDriver", m_RotationDriver);
    m_ScaleDriver = V3Driver::Read(p, "scaleDriver", m_ScaleDriver);
  }

 private:
  V3Driver m_RotationDriver;
  V3Driver m_ScaleDriver;
};

}  // namespace EZComponent::EZAnimation
