#pragma once
// The operation panel of the simulated match: owns the controls that input polling reads, shows and
// hides them with the match flow, swaps the track-ball and trip-ball buttons on the simulation's
// request, fades the other buttons while the shoot pad is dragged, and forwards the clock, the score
// and the penalty-area warning to the scripts' match panel.
//
// While enabled it hears the running match's events and GameDispatcher:
//   EventShowTripOrTrackBallButton (local slot)  trip shown and track hidden, or the other way
//   EventShowPenaltyZoneTimeOut (local slot)     UITipTextCtrl.CreateTip("请在" + seconds + "秒内离开禁区范围")
//   EventGameTime                                UIFightPanel.SetGameTime(mm:ss)
//   EventScore                                   UIFightPanel.SetScore(teamFlag, score)
//   EventComeInGoal, EventHalfOver, EventGameOver ShowOpUI(false)
//   EventFootBallRight, ball free during play    10101 hides the local player's give-me-ball line
//   10010 m_ShowOrHideOpUI                       a ShowOrHideOpUI record for the local player
//   10110 m_VacuityByShootJoyOnOtherOpUI         bool: fade or restore the four buttons
// Payloads of other types, and records for other players, are ignored. While play runs
// (BattleMainSystem's IsOpenBall) every frame shows the move pad, the shoot pad and the run button
// again. Main thread only.
#include <any>

#include "lobby/widgets/UIButton.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/controls/JoystickCtrl.h"
#include "match/controls/LongButton.h"
#include "match/controls/ShootJoystickCtrl.h"
#include "platform/engine/Component.h"

namespace Match {

class FightCtrl final : public engine::Behaviour {
 public:
  using ShowOrHideOpUI = Match::ShowOrHideOpUI;

  // The panel of the loaded match scene (set on creation); null once it is destroyed.
  [[nodiscard]] static FightCtrl* Instance() noexcept { return instance_.Get(); }

  engine::Ref<JoystickCtrl> MoveJoy;
  engine::Ref<ShootJoystickCtrl> ShootJoy;
  engine::Ref<LongButton> RunBtn;
  engine::Ref<Lobby::UIButton> GiveMeBallBtn;  // polled through IsClick only
  engine::Ref<LongButton> TrackBallBtn;
  engine::Ref<LongButton> SaveBallBtn;         // placed by the templates; nothing reads it
  engine::Ref<Lobby::UIButton> ControlBallBtn;  // placed by the templates; nothing reads it
  engine::Ref<Lobby::UIButton> TripBallBtn;
  float vacuityScale = 0.3f;  // alpha factor of faded buttons

  // Shows or hides the move pad, the shoot pad and the run, track and trip buttons; showing waits
  // for play to run (nothing happens before the kick-off).
  void ShowOpUI(bool show);
  void UpdateOpUI(const std::any& value);
  void VacuityByShootJoyOnOtherOpUI(const std::any& value);
  // Multiplies the alpha of the button's direct children's images, then texts, by vacuityScale;
  // Resume divides it again (clamped to 0..1; a zero factor restores full alpha).
  void VacuityButton(engine::Component* button) const;
  void ResumeVacuityButton(engine::Component* button) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowTripBallButton(bool trip);
  template <class F>
  void ForFadedButtons(F&& f) const;

  static inline engine::Ref<FightCtrl> instance_;
};

}  // namespace Match
