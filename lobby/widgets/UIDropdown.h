#pragma once
// Decorates the dropdown on the same object (which must come before it on the object) with an
// open / closed indicator, the image on the object's second child: a press shows `selectSprite`,
// selecting the object or a change of value shows `noSelectSprite`. Keeps the chosen index in
// `selectIndex`. Scripts add options with images and set the value. Main thread only.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Lobby {

class UIDropdown : public engine::Behaviour, public ui::IPointerDownHandler, public ui::ISelectHandler {
 public:
  std::string selectSprite;
  std::string noSelectSprite;
  std::int32_t selectIndex = 0;

  // Appends an option with that text and image to the dropdown.
  void AddOptionData(const std::string& text, const std::string& sprite);
  // The dropdown's value; it reports a change when the value differs.
  void SetSelectValue(int value);

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnSelect(ui::PointerEventData& data) override;

  [[nodiscard]] ui::Dropdown* GetDropdown() const noexcept { return dropdown.Get(); }

  // "selectSprite", "noSelectSprite".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Awake() override;

 private:
  void ShowIndicator(const std::string& sprite) const;
  engine::Ref<ui::Dropdown> dropdown;
};

}  // namespace Lobby
