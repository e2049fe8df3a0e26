/*
 * Extends a button's press and release with two extra callbacks each, one native and one script.
 * The script handles are kept by the Add methods and read again at every event, so a change counts
 * from the next event on.
 */
#include "framework/behaviour/UIButtonEvent.h"

#include "framework/behaviour/ScriptCallback.h"

namespace Corvane {

void UIButtonEvent::AddDownListener(const ::lua::LuaFunction& func) {
  if (func.IsAlive()) m_DownFunc = func;
}

void UIButtonEvent::AddUpListener(const ::lua::LuaFunction& func) {
  if (func.IsAlive()) m_UpFunc = func;
}

void UIButtonEvent::RemoveAllListener() {
  RemoveDownListener();
  RemoveUpListener();
}

void UIButtonEvent::AddListener(std::function<void()> down, std::function<void()> up) {
  OnClickPointerDown = std::move(down);
  OnClickPointerUp = std::move(up);
}

void UIButtonEvent::OnPointerDown(ui::PointerEventData& data) {
  if (data.button == ui::PointerButton::Left) ui::Button::OnPointerDown(data);
  // Callbacks run from copies: each may replace or remove itself.
  if (const std::function<void()> down = OnClickPointerDown) down();
  // The handle is copied after the native callback has run, so a script function set or removed by
  // that callback already counts for this press.
  CallScriptCallbackIfAlive(::lua::LuaFunction(m_DownFunc), this);
}

void UIButtonEvent::OnPointerUp(ui::PointerEventData& data) {
  if (data.button == ui::PointerButton::Left) ui::Button::OnPointerUp(data);
  if (const std::function<void()> up = OnClickPointerUp) up();
  CallScriptCallbackIfAlive(::lua::LuaFunction(m_UpFunc), this);
}

}  // namespace Corvane
