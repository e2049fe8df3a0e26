#pragma once
// Animates an object's local position, local Euler angles and local scale, in that order, each
// only when its driver has an axis set (undriven axes keep what other code set; TransformChannels).
#include "lobby/components/EZAnimation.h"
#include "lobby/components/TransformChannels.h"

namespace EZComponent::EZAnimation {

struct TransformInfo {
  Vector3 m_Position;
  Vector3 m_Rotation;  // Euler angles, degrees
  Vector3 m_Scale;
  [[nodiscard]] Vector3 position() const noexcept { return m_Position; }
  [[nodiscard]] Vector3 rotation() const noexcept { return m_Rotation; }
  [[nodiscard]] Vector3 scale() const noexcept { return m_Scale; }
};

using TransformPhase = Phase<TransformInfo>;

class EZTransformAnimation : public EZAnimation<TransformInfo, TransformPhase>, public TransformChannels {
 public:
  [[nodiscard]] V3Driver positionDriver() const noexcept { return m_PositionDriver; }
  void SetPositionDriver(V3Driver d) noexcept { m_PositionDriver = d; }

  // EZAnimation's, "positionDriver" and TransformChannels' drivers (0/1 per axis); phase values
  // "<start|end>.position", ".rotation", ".scale".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void OnPhaseUpdate() override;
  [[nodiscard]] TransformInfo ReadValue(const engine::PropertyMap& p, const std::string& prefix,
                                        const TransformInfo& fallback) const override;

 private:
  V3Driver m_PositionDriver;
};

}  // namespace EZComponent::EZAnimation
