#include "sim/systems/OpTimerUpdateSystem.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/match/TimerManager.h"
#include "sim/record/RecordAsset.h"

namespace Sim::Custom::System {

void OpTimerUpdateSystem::OnInit(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (game == nullptr || timers == nullptr) return;
  timers->AddTimer(frame, TimerId::kCanNotTackle, game->GetGameData(frame).canNotTackle);
}

void OpTimerUpdateSystem::InitOpTimer(simfw::Frame& frame, int slot) {
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (game == nullptr || timers == nullptr) return;
  const RoleBase* role = RoleBase::GetInstance(frame, game->GetPlayer(frame, slot));
  const RoleData* data = role == nullptr ? nullptr : FindAsset(frame, role->roleData);
  if (data == nullptr) {
    spdlog::error("slot {}: no role or RoleData, no timers made", slot);
    return;
  }
  const GameData& gameData = game->GetGameData(frame);
  timers->AddTimer(frame, slot + TimerId::kRunPowerResume, data->runPowerResumeStepTime);
  timers->AddTimer(frame, slot + TimerId::kRunNeedPower, data->runNeedPowerStepTime);
  timers->AddTimer(frame, slot + TimerId::kGrabBallCD, data->grabBallCDTime);
  timers->AddTimer(frame, slot + TimerId::kGiveMeBallCD, data->giveMeBallCDStepTime);
  timers->StartTimer(frame, slot + TimerId::kGiveMeBallCD);
  timers->AddTimer(frame, slot + TimerId::kOnePassBallCD, data->onePassBallCDTime);
  timers->AddTimer(frame, slot + TimerId::kHoldBallRunNeedPower, data->holdBallRunNeedPowerStepTime);
  timers->AddTimer(frame, slot + TimerId::kPenaltyZoneTimeOut, gameData.inPenaltyZoneTimeOutTime);
  timers->AddTimer(frame, slot + TimerId::kPenaltyZoneCountdown, SimFixed::kOne);
  timers->AddTimer(frame, slot + TimerId::kAutoPickBall, data->autoControlBallTeamRoleTime);
}

void OpTimerUpdateSystem::StartPenaltyZoneTimer(simfw::Frame& frame, int slot) {
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->StartTimer(frame, slot + TimerId::kPenaltyZoneTimeOut);
    timers->StartTimer(frame, slot + TimerId::kPenaltyZoneCountdown);
  }
}

void OpTimerUpdateSystem::StopPenaltyZoneTimer(simfw::Frame& frame, int slot) {
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->StopTimer(frame, slot + TimerId::kPenaltyZoneTimeOut);
    timers->StopTimer(frame, slot + TimerId::kPenaltyZoneCountdown);
  }
}

void OpTimerUpdateSystem::StartAutoPickBallTimer(simfw::Frame& frame, PlayerSlot slot, SimFixed time) {
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->SetTickTime(frame, time, slot.Index() + TimerId::kAutoPickBall);
    timers->StartTimer(frame, slot.Index() + TimerId::kAutoPickBall);
  }
}

void OpTimerUpdateSystem::Update(simfw::Frame& frame) {
  if (!frame.IsVerified()) return;
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (game == nullptr || timers == nullptr || !game->playerEntityRefDic.IsAllocated()) return;
  for (const auto& [slot, entity] : frame.ResolveDictionary(game->playerEntityRefDic)) {
    RoleBase* role = RoleBase::GetInstance(frame, entity);
    if (role == nullptr) continue;
    RoleRuntimeData& runtime = role->roleRuntimeData;
    if (timers->IsTick(frame, slot + TimerId::kRunPowerResume)) {
      timers->RestartTimer(frame, slot + TimerId::kRunPowerResume);
      const SimFixed step =
          runtime.runPowerResumeTime == SimFixed::kZero
              ? SimFixed::kZero
              : runtime.runPowerResumeStepTime / runtime.runPowerResumeTime * runtime.runPowerResume;
      role->_runPower(runtime.runPower + step);
    }
    if (runtime.runPower == runtime.runMaxPower) timers->StopTimer(frame, slot + TimerId::kRunPowerResume);
    if (timers->IsTick(frame, slot + TimerId::kGrabBallCD)) {
      timers->StopTimer(frame, slot + TimerId::kGrabBallCD);
      role->_grabBallEnabled(true);
    }
    if (timers->IsTick(frame, slot + TimerId::kOnePassBallCD)) {
      timers->StopTimer(frame, slot + TimerId::kOnePassBallCD);
      role->_onePassBallEnabled(true);
    }
    if (timers->IsTick(frame, slot + TimerId::kGiveMeBallCD)) {
      timers->RestartTimer(frame, slot + TimerId::kGiveMeBallCD);
      role->_giveMeBallCDTime(runtime.giveMeBallCDTime + runtime.giveMeBallCDStepTime);
    }
    if (timers->IsTick(frame, slot + TimerId::kPenaltyZoneTimeOut)) {
      timers->StopTimer(frame, slot + TimerId::kPenaltyZoneTimeOut);
      timers->StopTimer(frame, slot + TimerId::kPenaltyZoneCountdown);
      game->OutPenaltyZone(frame, entity);
    }
    if (timers->IsTick(frame, slot + TimerId::kPenaltyZoneCountdown)) {
      timers->RestartTimer(frame, slot + TimerId::kPenaltyZoneCountdown);
      const SimFixed left = game->GetGameData(frame).inPenaltyZoneTimeOutTime -
                            timers->GetTotalTime(frame, slot + TimerId::kPenaltyZoneTimeOut) + SimFixed::kOne;
      Raise<EventShowPenaltyZoneTimeOut>(frame, PlayerSlot::FromIndex(slot), left);
    }
    if (timers->IsTick(frame, slot + TimerId::kAutoPickBall)) {
      timers->StopTimer(frame, slot + TimerId::kAutoPickBall);
      runtime.autoPickBallEnabled = SimBool::From(true);
    }
  }
  if (timers->IsTick(frame, TimerId::kCanNotTackle)) {
    game->canTackles = SimBool::From(true);
    timers->StopTimer(frame, TimerId::kCanNotTackle);
  }
}

}  // namespace Sim::Custom::System
