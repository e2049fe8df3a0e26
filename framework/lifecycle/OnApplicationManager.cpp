/*
 * Passes focus and pause changes on to script modules and times the stay in the background.
 */
#include "framework/lifecycle/OnApplicationManager.h"

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "platform/engine/Time.h"

namespace Corvane {

void OnApplicationManager::OnApplicationFocus(bool focused) {
  spdlog::info("IsFocus: {}", focused);
  if (focused) (void)Util::CallMethod("UILogin_PhoneCtrl", "Recover");
}

void OnApplicationManager::OnApplicationPause(bool paused) {
  const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  if (paused) {
    startHTtime = now;
    spdlog::info("离开游戏 激活推送");
    return;
  }
  // Reached on a resume only, as the pause branch returns: a pause at 100 s and a resume at 130 s
  // pass 30.
  gameHTtime = now - startHTtime;
  const ::lua::LuaValue args[] = {gameHTtime};
  (void)Util::CallMethod("TimerMgr", "ApplicationFocus", args);
  spdlog::info("返回到游戏 刷新用户数据");
}

}  // namespace Corvane
