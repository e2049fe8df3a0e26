#pragma once
// A minimal pointer button: by its click type it raises its one callback on a click, a press or a
// release and sets the "clicked" flag that match code polls (and clears after reading):
//
//   event          Click                    Down                      Up                       Touch
//   pointer down   IsClick = false          IsClick = true, action    IsClick = false          -
//   pointer up     -                        IsClick = false           IsClick = true, action   -
//   click          IsClick = true, action   -                         -                        -
//
// Needs a raycast target graphic on its object to receive pointers. Main thread only.
#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/EventSystem.h"

namespace Lobby {

class UIButton : public engine::Behaviour,
                 public ui::IPointerDownHandler,
                 public ui::IPointerUpHandler,
                 public ui::IPointerClickHandler {
 public:
  enum class ClickType : std::int32_t { Click = 0, Down = 1, Up = 2, Touch = 3 };

  ClickType clickType = ClickType::Click;
  bool IsClick = false;

  void AddListener(std::function<void()> callback) { action = std::move(callback); }
  void RemoveListener() { action = nullptr; }
  [[nodiscard]] bool GetBtnDown() const noexcept { return IsClick; }
  void SetBtnState(bool state) noexcept { IsClick = state; }

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;
  void OnPointerClick(ui::PointerEventData& data) override;

  // "clickType" (0 click, 1 down, 2 up, 3 touch).
  void ReadProperties(const engine::PropertyMap& p) override;

 private:
  void Raise();
  std::function<void()> action;
};

}  // namespace Lobby
