/*
 * Binds the button once, in Awake, to the luaFunc member instead of to a fixed handle, so
 * SetBtnClick can replace the handle later without adding a listener.
 */
#include "lobby/views/RecordJinqiuScripts.h"

#include "lobby/views/TileElements.h"
#include "lobby/widgets/ScriptClick.h"

namespace Lobby {

void RecordJinqiuScripts::Awake() {
  (void)CallOnClick(btn.Get(), this, &RecordJinqiuScripts::luaFunc, ClickArgument::ButtonObject);
}

void RecordJinqiuScripts::SetSelectState(bool selected) {
  selectState = selected;
  SetShown(selectImgBg, "RecordJinqiuScripts.selectImgBg", selected);
  SetShown(nowBg, "RecordJinqiuScripts.nowBg", !selected);
}

void RecordJinqiuScripts::SetBtnClick(const ::lua::LuaFunction& func) {
  if (func.IsAlive()) luaFunc = func;
}

}  // namespace Lobby
