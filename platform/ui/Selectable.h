#pragma once
// Interactive controls. Selectable keeps the visual state a pointer gives it; Button raises
// OnClick on a completed click; Toggle flips IsOn on a click (a ToggleGroup keeps at most one of
// its toggles on). Nothing reacts while the control is not interactable.
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/EventSystem.h"

namespace ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public engine::Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  [[nodiscard]] bool IsInteractable() const noexcept { return interactable_; }
  void SetInteractable(bool value) noexcept { interactable_ = value; }
  [[nodiscard]] SelectionState State() const noexcept;
  // "interactable".
  void ReadProperties(const engine::PropertyMap& p) override { interactable_ = p.GetBool("interactable", interactable_); }

  void OnPointerEnter(PointerEventData&) override { hovered_ = true; }
  void OnPointerExit(PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(PointerEventData&) override { pressed_ = true; }
  void OnPointerUp(PointerEventData&) override { pressed_ = false; }

 protected:
  // A control reacts to the user only while it is enabled and interactable.
  [[nodiscard]] bool Responds() const noexcept { return IsActiveAndEnabled() && interactable_; }

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& data) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  [[nodiscard]] bool IsOn() const noexcept { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  [[nodiscard]] ToggleGroup* Group() const noexcept { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  void OnPointerClick(PointerEventData& data) override;
  // Selectable's, "isOn".
  void ReadProperties(const engine::PropertyMap& p) override {
    Selectable::ReadProperties(p);
    isOn_ = p.GetBool("isOn", isOn_);
  }

 public:
  ~Toggle() override { SetGroup(nullptr); }

 private:
  void Set(bool on, bool notify);
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public engine::Behaviour {
 public:
  // With false, a click on the one toggle that is on keeps it on.
  [[nodiscard]] bool AllowSwitchOff() const noexcept { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) noexcept { allowSwitchOff_ = value; }
  [[nodiscard]] bool AnyTogglesOn() const noexcept;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace ui
