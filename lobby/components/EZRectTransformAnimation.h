#pragma once
// Animates a UI element: the anchored position and size delta of its rectangle, then its local
// Euler angles and local scale, in that order, each only when its driver has an axis set
// (TransformChannels).
#include "lobby/components/EZAnimation.h"
#include "lobby/components/TransformChannels.h"
#include "platform/ui/RectTransform.h"

namespace EZComponent::EZAnimation {

struct RectTransformInfo {
  Vector2 m_AnchoredPosition;
  Vector2 m_SizeDelta;
  Vector3 m_Rotation;  // Euler angles, degrees
  Vector3 m_Scale;
  [[nodiscard]] Vector2 anchoredPosition() const noexcept { return m_AnchoredPosition; }
  [[nodiscard]] Vector2 sizeDelta() const noexcept { return m_SizeDelta; }
  [[nodiscard]] Vector3 rotation() const noexcept { return m_Rotation; }
  [[nodiscard]] Vector3 scale() const noexcept { return m_Scale; }
};

using RectTransformPhase = Phase<RectTransformInfo>;

class EZRectTransformAnimation : public EZAnimation<RectTransformInfo, RectTransformPhase>, public TransformChannels {
 public:
  [[nodiscard]] V2Driver positionDriver() const noexcept { return m_PositionDriver; }
  void SetPositionDriver(V2Driver d) noexcept { m_PositionDriver = d; }
  [[nodiscard]] V2Driver sizeDriver() const noexcept { return m_SizeDriver; }
  void SetSizeDriver(V2Driver d) noexcept { m_SizeDriver = d; }

  // EZAnimation's, "positionDriver", "sizeDriver" (0/1 per axis, x,y) and TransformChannels'
  // drivers; phase values "<start|end>.anchoredPosition", ".sizeDelta", ".rotation", ".scale".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void OnPhaseUpdate() override;
  [[nodiscard]] RectTransformInfo ReadValue(const engine::PropertyMap& p, const std::string& prefix,
                                            const RectTransformInfo& fallback) const override;

 private:
  V2Driver m_PositionDriver;
  V2Driver m_SizeDriver;
  engine::Ref<ui::RectTransform> m_RectTransform;
};

}  // namespace EZComponent::EZAnimation
