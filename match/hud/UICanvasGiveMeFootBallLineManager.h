#pragma once
// UICanvasGiveMeFootBallLineManager: the two give-me-ball lines of the local role. When the local
// player asks for the ball (EventGiveMeBall from a local slot) a free line points at the holder
// and the scripts show the request (UIFightPanel.SetGiveMeBallPowerTextShow); when a team-mate
// asks the local holder, a free line points at the asker. Bus 10101 records for the local player
// show a free line (keeping its last target) or hide both. A line goes away totalTime seconds after
// it was shown; with both in use a request shows nothing. A role without a registered model gets no
// line. Main thread only.
#include <any>
#include <array>
#include <vector>

#include "match/bus/MatchBusPayloads.h"
#include "match/hud/BusListeners.h"
#include "match/hud/UICanvasPassBallLine.h"
#include "match/services/SimEventSubscription.h"
#include "sim/io/Events.h"

namespace Match {

class UICanvasGiveMeFootBallLineManager : public engine::Behaviour {
 public:
  using ShowOrHideGiveMeBallLine = Match::ShowOrHideGiveMeBallLine;
  static inline float totalTime = 3.0f;  // seconds a line stays

  UICanvasGiveMeFootBallLineManager() : events_(this) {}

  std::vector<engine::Ref<UICanvasPassBallLine>> uICanvasPassBallLineList;  // two lines
  std::vector<float> startTime{-1.0f, -1.0f};  // when each line was shown; -1: not timed
  bool destroy = false;

  void ShowOrHideLine(const std::any& payload);
  void OnGiveMeBall(const Sim::EventGiveMeBall& e);

 protected:
  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override {
    destroy = true;
    Unsubscribe();
  }
  void Update() override;

 private:
  void Unsubscribe() {
    bus_.Clear();
    events_.Clear();
  }
  // The first line whose object is inactive, toward target (none: its last one).
  void ShowFreeLine(engine::Transform* target);

  BusListeners bus_;
  SimEventSubscription events_;
};

}  // namespace Match
