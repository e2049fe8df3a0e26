#pragma once
// A button that keeps its click event (transitions, interactable flag) and also reports every press
// and every release, to a native callback and to a script callback each: whatever pointer button is
// used and whether or not the button is interactable. The order on a press: the button's own
// pressed look (primary button only), then OnClickPointerDown, then the script's press function
// with this component as its one argument (when alive); a release the same with the up callbacks.
// Main thread only.
#include <functional>

#include "platform/lua/LuaRef.h"
#include "platform/ui/Selectable.h"

namespace Corvane {

class UIButtonEvent : public ui::Button {
 public:
  std::function<void()> OnClickPointerDown;
  std::function<void()> OnClickPointerUp;

  // Keep `func` as the press or release script callback; a null or released handle leaves the
  // callback kept before.
  void AddDownListener(const ::lua::LuaFunction& func);
  void AddUpListener(const ::lua::LuaFunction& func);
  void RemoveDownListener() { m_DownFunc = {}; }
  void RemoveUpListener() { m_UpFunc = {}; }
  // The script callbacks only; the native ones stay.
  void RemoveAllListener();
  // Replaces both native callbacks (either may be empty).
  void AddListener(std::function<void()> down, std::function<void()> up);

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;

 private:
  ::lua::LuaFunction m_DownFunc;
  ::lua::LuaFunction m_UpFunc;
};

}  // namespace Corvane
