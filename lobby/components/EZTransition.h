#pragma once
// Pointer feedback by 3D scale: the object's local scale becomes the scale of the control's state
// (PointerTransition) on every pointer or selection event.
#include "lobby/components/PointerTransition.h"
#include "platform/engine/Vector3.h"

namespace EZComponent::UI {

using engine::Vector3;

class EZTransition : public PointerTransition {
 public:
  enum class TransitionType { Scale = 1 };

  [[nodiscard]] TransitionType GetTransitionType() const noexcept { return m_TransitionType; }
  void SetTransitionType(TransitionType type) noexcept { m_TransitionType = type; }
  [[nodiscard]] Vector3 NormalScale() const noexcept { return m_Scales.normal; }
  void SetNormalScale(Vector3 scale) noexcept { m_Scales.normal = scale; }
  [[nodiscard]] Vector3 HighlightedScale() const noexcept { return m_Scales.highlighted; }
  void SetHighlightedScale(Vector3 scale) noexcept { m_Scales.highlighted = scale; }
  [[nodiscard]] Vector3 PressedScale() const noexcept { return m_Scales.pressed; }
  void SetPressedScale(Vector3 scale) noexcept { m_Scales.pressed = scale; }
  [[nodiscard]] Vector3 DisabledScale() const noexcept { return m_Scales.disabled; }
  void SetDisabledScale(Vector3 scale) noexcept { m_Scales.disabled = scale; }

  // "normalScale", "highlightedScale", "pressedScale", "disabledScale" (x,y,z each).
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void DoStateTransition(SelectionState state) override { GetTransform()->SetLocalScale(m_Scales.Of(state)); }

 private:
  TransitionType m_TransitionType = TransitionType::Scale;
  StateValues<Vector3> m_Scales{{1, 1, 1}, {1.05f, 1.05f, 1.05f}, {0.95f, 0.95f, 0.95f}, {1, 1, 1}};
};

}  // namespace EZComponent::UI
