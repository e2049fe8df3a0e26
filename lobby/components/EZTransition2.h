#pragma once
// Pointer feedback by a chosen kind (PointerTransition gives the state): the rectangle's x and y
// scale (z stays), its size delta, or the distance or colour of the Outline on this object (an
// object without one skips the outline kinds). Each kind takes its value for the state from its
// own record of four, set to the `standard` presets at creation. Setting a different transition
// type applies the current state in the new kind at once.
#include "lobby/components/PointerTransition.h"
#include "platform/engine/Color.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"

namespace EZComponent::UI {

using engine::Color;
using engine::Vector2;

// 2D scales; `visibility` hides a disabled control.
struct ScaleState : StateValues<Vector2> {
  static const ScaleState standard;
  static const ScaleState visibility;
};
struct SizeState : StateValues<Vector2> {
  static const SizeState standard;
};
struct OutlineDistanceState : StateValues<Vector2> {
  static const OutlineDistanceState standard;
};
struct OutlineColorState : StateValues<Color> {
  static const OutlineColorState standard;
};

class EZTransition2 : public PointerTransition {
 public:
  enum class TransitionType { None = 0, Scale = 1, Size = 2, OutlineDistance = 3, OutlineColor = 4 };

  [[nodiscard]] TransitionType GetTransitionType() const noexcept { return m_TransitionType; }
  // A different type is applied at once with the current state.
  void SetTransitionType(TransitionType type);
  [[nodiscard]] ui::RectTransform* rectTransform();
  void SetRectTransform(ui::RectTransform* rect) noexcept { m_RectTransform = rect; }
  [[nodiscard]] ui::Outline* outline();
  void SetOutline(ui::Outline* outline) noexcept { m_Outline = outline; }
  [[nodiscard]] const ScaleState& GetScaleState() const noexcept { return m_ScaleState; }
  void SetScaleState(const ScaleState& state) noexcept { m_ScaleState = state; }
  [[nodiscard]] const SizeState& GetSizeState() const noexcept { return m_SizeState; }
  void SetSizeState(const SizeState& state) noexcept { m_SizeState = state; }
  [[nodiscard]] const OutlineDistanceState& GetOutlineDistanceState() const noexcept { return m_OutlineDistanceState; }
  void SetOutlineDistanceState(const OutlineDistanceState& state) noexcept { m_OutlineDistanceState = state; }
  [[nodiscard]] const OutlineColorState& GetOutlineColorState() const noexcept { return m_OutlineColorState; }
  void SetOutlineColorState(const OutlineColorState& state) noexcept { m_OutlineColorState = state; }

  // "transitionType" (0..4), and for each record ("scaleState", "sizeState",
  // "outlineDistanceState", "outlineColorState") its ".normal", ".highlighted", ".pressed",
  // ".disabled" values (x,y; colours r,g,b,a).
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void DoStateTransition(SelectionState state) override;

 private:
  TransitionType m_TransitionType = TransitionType::Scale;
  engine::Ref<ui::RectTransform> m_RectTransform;
  engine::Ref<ui::Outline> m_Outline;
  ScaleState m_ScaleState = ScaleState::standard;
  SizeState m_SizeState = SizeState::standard;
  OutlineDistanceState m_OutlineDistanceState = OutlineDistanceState::standard;
  OutlineColorState m_OutlineColorState = OutlineColorState::standard;
};

}  // namespace EZComponent::UI
