#pragma once
// What the two pointer transitions share: the pointer and selection handlers and the state they
// give a control. Pointer enter / exit set and clear "inside"; down / up set and clear "down" for
// the primary button only; select / deselect set and clear "selected" (recorded, not used). After
// every handler the state is computed and applied, changed or not:
//   Disabled     the selectable on this object is not active and enabled, or not interactable
//   Pressed      inside and down
//   Highlighted  inside
//   Normal       otherwise
// Nothing is applied before the first event. The selectable is looked up on first use; without
// one (a faulty template, logged once) the control counts as interactable.
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace EZComponent::UI {

// One value per state.
template <class T>
struct StateValues {
  T normal{}, highlighted{}, pressed{}, disabled{};
  [[nodiscard]] const T& Of(ui::SelectionState state) const noexcept {
    switch (state) {
      case ui::SelectionState::Highlighted:
        return highlighted;
      case ui::SelectionState::Pressed:
        return pressed;
      case ui::SelectionState::Disabled:
        return disabled;
      case ui::SelectionState::Normal:
        break;
    }
    return normal;
  }
  friend bool operator==(const StateValues&, const StateValues&) = default;
};

class PointerTransition : public engine::Behaviour,
                          public ui::IPointerEnterHandler,
                          public ui::IPointerExitHandler,
                          public ui::IPointerDownHandler,
                          public ui::IPointerUpHandler,
                          public ui::ISelectHandler,
                          public ui::IDeselectHandler {
 public:
  using SelectionState = ui::SelectionState;

  void OnPointerEnter(ui::PointerEventData& data) override;
  void OnPointerExit(ui::PointerEventData& data) override;
  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;
  void OnSelect(ui::PointerEventData& data) override;
  void OnDeselect(ui::PointerEventData& data) override;

  [[nodiscard]] ui::Selectable* selectable();

 protected:
  [[nodiscard]] SelectionState currentSelectionState() const noexcept { return m_CurrentSelectionState; }
  // Shows the state on the control.
  virtual void DoStateTransition(SelectionState state) = 0;
  // Computes the state from the flags and applies it.
  void UpdateSelectionState();

 private:
  void SetFlag(bool& flag, bool value) {
    flag = value;
    UpdateSelectionState();
  }

  engine::Ref<ui::Selectable> m_Selectable;
  bool missingReported_ = false;
  SelectionState m_CurrentSelectionState = SelectionState::Normal;
  bool isPointerInside = false;
  bool isPointerDown = false;
  bool hasSelection = false;
};

}  // namespace EZComponent::UI
