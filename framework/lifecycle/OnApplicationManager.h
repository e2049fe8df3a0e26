#pragma once
// Reports focus and background changes to the scripts: gaining focus calls
// "UILogin_PhoneCtrl"."Recover"; returning from the background calls "TimerMgr"."ApplicationFocus"
// with the seconds spent there (real time). Main thread.
#include "framework/facade/Base.h"

namespace Corvane {

class OnApplicationManager : public Manager {
 public:
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  [[nodiscard]] float StartHTtime() const noexcept { return startHTtime; }
  [[nodiscard]] float GameHTtime() const noexcept { return gameHTtime; }

 private:
  float startHTtime = 0.0f;  // real time of the last move to the background
  float gameHTtime = 0.0f;   // seconds in the background at the last return
};

}  // namespace Corvane
