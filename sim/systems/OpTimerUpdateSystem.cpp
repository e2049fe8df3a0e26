#include "sim/systems/OpTimerUpdateSystem.h"

#include <array>
#include <cstddef>

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/match/Timer.h"
#include "sim/match/TimerManager.h"
#include "sim/record/RecordAsset.h"

namespace Sim::Custom::System {

void OpTimerUpdateSystem::OnInit(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (game == nullptr || timers == nullptr) return;
  timers->AddTimer(frame, TimerName::CanNotTackle(), game->GetGameData(frame).canNotTackle);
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
  const auto mine = [slot](SlotTimer family) { return TimerName::ForSlot(family, slot); };
  timers->AddTimer(frame, mine(SlotTimer::RunPowerResume), data->runPowerResumeStepTime);
  timers->AddTimer(frame, mine(SlotTimer::RunNeedPower), data->runNeedPowerStepTime);
  timers->AddTimer(frame, mine(SlotTimer::GrabBallCD), data->grabBallCDTime);
  timers->AddTimer(frame, mine(SlotTimer::GiveMeBallCD), data->giveMeBallCDStepTime);
  timers->StartTimer(frame, mine(SlotTimer::GiveMeBallCD));
  timers->AddTimer(frame, mine(SlotTimer::OnePassBallCD), data->onePassBallCDTime);
  timers->AddTimer(frame, mine(SlotTimer::HoldBallRunNeedPower), data->holdBallRunNeedPowerStepTime);
  timers->AddTimer(frame, mine(SlotTimer::PenaltyZoneTimeOut), gameData.inPenaltyZoneTimeOutTime);
  timers->AddTimer(frame, mine(SlotTimer::PenaltyZoneCountdown), SimFixed::kOne);
  timers->AddTimer(frame, mine(SlotTimer::AutoPickBall), data->autoControlBallTeamRoleTime);
}

void OpTimerUpdateSystem::StartPenaltyZoneTimer(simfw::Frame& frame, int slot) {
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->StartTimer(frame, TimerName::ForSlot(SlotTimer::PenaltyZoneTimeOut, slot));
    timers->StartTimer(frame, TimerName::ForSlot(SlotTimer::PenaltyZoneCountdown, slot));
  }
}

void OpTimerUpdateSystem::StopPenaltyZoneTimer(simfw::Frame& frame, int slot) {
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->StopTimer(frame, TimerName::ForSlot(SlotTimer::PenaltyZoneTimeOut, slot));
    timers->StopTimer(frame, TimerName::ForSlot(SlotTimer::PenaltyZoneCountdown, slot));
  }
}

void OpTimerUpdateSystem::StartAutoPickBallTimer(simfw::Frame& frame, PlayerSlot slot, SimFixed time) {
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->SetTickTime(frame, time, TimerName::ForSlot(SlotTimer::AutoPickBall, slot.Index()));
    timers->StartTimer(frame, TimerName::ForSlot(SlotTimer::AutoPickBall, slot.Index()));
  }
}

void OpTimerUpdateSystem::Update(simfw::Frame& frame) {
  if (!frame.IsVerified()) return;
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (game == nullptr || timers == nullptr || !game->playerEntityRefDic.IsAllocated()) return;
  // A slot's timers this system looks at, found together once per tick.
  enum Mine : std::size_t { kResume, kGrab, kOnePass, kGiveMe, kTimeOut, kCountdown, kAutoPick, kMine };
  for (const auto& [slot, entity] : frame.ResolveDictionary(game->playerEntityRefDic)) {
    RoleBase* role = RoleBase::GetInstance(frame, entity);
    if (role == nullptr) continue;
    RoleRuntimeData& runtime = role->roleRuntimeData;
    // Init-captured: clang 14 cannot capture a structured binding.
    const auto mine = [s = slot](SlotTimer family) { return TimerName::ForSlot(family, s); };
    const std::array<TimerName, kMine> names{
        mine(SlotTimer::RunPowerResume),     mine(SlotTimer::GrabBallCD),
        mine(SlotTimer::OnePassBallCD),      mine(SlotTimer::GiveMeBallCD),
        mine(SlotTimer::PenaltyZoneTimeOut), mine(SlotTimer::PenaltyZoneCountdown),
        mine(SlotTimer::AutoPickBall)};
    std::array<Timer*, kMine> found{};
    timers->FindSet(frame, TimerName::SlotSetMemo(slot), names, found);
    // What was found stays each name's timer until the frame's structure changes on the way.
    const std::uint64_t version = frame.StructureVersion();
    const auto find = [&](Mine which) {
      return frame.StructureVersion() == version ? found[which] : timers->Find(frame, names[which]);
    };
    const auto ticked = [&frame](const Timer* timer) { return timer != nullptr && timer->IsTick(frame); };
    if (Timer* resume = find(kResume)) {
      if (resume->IsTick(frame)) {
        resume->Restart(frame);
        const SimFixed step =
            runtime.runPowerResumeTime == SimFixed::kZero
                ? SimFixed::kZero
                : runtime.runPowerResumeStepTime / runtime.runPowerResumeTime * runtime.runPowerResume;
        role->_runPower(runtime.runPower + step);
      }
      if (runtime.runPower == runtime.runMaxPower) resume->Stop();
    }
    if (Timer* grab = find(kGrab); ticked(grab)) {
      grab->Stop();
      role->_grabBallEnabled(true);
    }
    if (Timer* onePass = find(kOnePass); ticked(onePass)) {
      onePass->Stop();
      role->_onePassBallEnabled(true);
    }
    if (Timer* giveMe = find(kGiveMe); ticked(giveMe)) {
      giveMe->Restart(frame);
      role->_giveMeBallCDTime(runtime.giveMeBallCDTime + runtime.giveMeBallCDStepTime);
    }
    if (Timer* timeOut = find(kTimeOut); ticked(timeOut)) {
      timeOut->Stop();
      timers->StopTimer(frame, names[kCountdown]);
      game->OutPenaltyZone(frame, entity);
    }
    if (Timer* countdown = find(kCountdown); ticked(countdown)) {
      countdown->Restart(frame);
      const SimFixed left = game->GetGameData(frame).inPenaltyZoneTimeOutTime -
                            timers->GetTotalTime(frame, names[kTimeOut]) + SimFixed::kOne;
      Raise<EventShowPenaltyZoneTimeOut>(frame, PlayerSlot::FromIndex(slot), left);
    }
    if (Timer* autoPick = find(kAutoPick); ticked(autoPick)) {
      autoPick->Stop();
      runtime.autoPickBallEnabled = SimBool::From(true);
    }
  }
  if (timers->IsTick(frame, TimerName::CanNotTackle())) {
    game->canTackles = SimBool::From(true);
    timers->StopTimer(frame, TimerName::CanNotTackle());
  }
}

}  // namespace Sim::Custom::System
