/*
 * Routes the three pointer events by click type, so that one of them reaches Raise and the others
 * at most clear the flag.
 */
#include "lobby/widgets/UIButton.h"

#include <algorithm>

namespace Lobby {

void UIButton::OnPointerDown(ui::PointerEventData& /*data*/) {
  switch (clickType) {
    case ClickType::Click:
    case ClickType::Up:
      IsClick = false;
      break;
    case ClickType::Down:
      Raise();
      break;
    case ClickType::Touch:
      break;
  }
}

void UIButton::OnPointerUp(ui::PointerEventData& /*data*/) {
  if (clickType == ClickType::Down) IsClick = false;
  if (clickType == ClickType::Up) Raise();
}

void UIButton::OnPointerClick(ui::PointerEventData& /*data*/) {
  if (clickType == ClickType::Click) Raise();
}

void UIButton::Raise() {
  // The flag is set before the callback runs, so the callback can already read it or clear it.
  IsClick = true;
  // A copy: the callback may replace itself.
  if (const std::function<void()> callback = action) callback();
}

void UIButton::ReadProperties(const engine::PropertyMap& p) {
  // The clamp keeps the cast inside the enum: 7 becomes 3 (Touch), -1 becomes 0 (Click).
  clickType = static_cast<ClickType>(std::clamp(p.GetInt("clickType", static_cast<int>(clickType)), 0, 3));
}

}  // namespace Lobby
