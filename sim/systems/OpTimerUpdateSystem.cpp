/*
 * Runs the cooldowns of the match as named timers held by the shared TimerManager. OnInit and
 * InitOpTimer add them, signal handlers start or stop some of them, and Update looks for expiries
 * and turns them into changes of a role's runtime data, of the match state, or into an event.
 * Periodic timers (power refill, call recharge, zone countdown) are restarted on expiry, while
 * one-shot locks are stopped there so that one expiry acts once. A slot's role must exist before
 * its timers are made.
 */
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
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::System {

// The tackle lock belongs to the match and not to a slot, so it is added once here. Its expiry is
// handled at the end of Update, outside the walk over the slots.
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
  // The call recharge is the one timer started together with its creation; Update restarts it on
  // each expiry, so it keeps stepping from then on.
  timers->StartTimer(frame, mine(SlotTimer::GiveMeBallCD));
  timers->AddTimer(frame, mine(SlotTimer::OnePassBallCD), data->onePassBallCDTime);
  timers->AddTimer(frame, mine(SlotTimer::HoldBallRunNeedPower), data->holdBallRunNeedPowerStepTime);
  timers->AddTimer(frame, mine(SlotTimer::PenaltyZoneTimeOut), gameData.inPenaltyZoneTimeOutTime);
  // Runs for one time unit at a time and is restarted by Update, giving one countdown report per
  // unit of the stay in the zone.
  timers->AddTimer(frame, mine(SlotTimer::PenaltyZoneCountdown), SimFixed::kOne);
  timers->AddTimer(frame, mine(SlotTimer::AutoPickBall), data->autoControlBallTeamRoleTime);
}

// Both timers start in the same call, so the countdown steps are measured from the moment the stay
// limit begins.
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
    // The length varies with each call and replaces the one from RoleData, so it is set before the
    // start for this run to use it.
    timers->SetTickTime(frame, time, TimerName::ForSlot(SlotTimer::AutoPickBall, slot.Index()));
    timers->StartTimer(frame, TimerName::ForSlot(SlotTimer::AutoPickBall, slot.Index()));
  }
}

void OpTimerUpdateSystem::Update(simfw::Frame& frame) {
  // Predicted ticks leave here, so an expiry is applied only on a verified tick.
  if (!frame.IsVerified()) return;
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  // Without the player dictionary there are no slots to walk. This return also puts off the tackle
  // lock's expiry below until the dictionary exists.
  if (game == nullptr || timers == nullptr || !game->playerEntityRefDic.IsAllocated()) return;
  // A slot's timers this system looks at, found together once per tick.
  enum Mine : std::size_t { kResume, kGrab, kOnePass, kGiveMe, kTimeOut, kCountdown, kAutoPick, kMine };
  static constexpr std::array<SlotTimer, kMine> kFamilies{
      SlotTimer::RunPowerResume, SlotTimer::GrabBallCD,         SlotTimer::OnePassBallCD,
      SlotTimer::GiveMeBallCD,   SlotTimer::PenaltyZoneTimeOut, SlotTimer::PenaltyZoneCountdown,
      SlotTimer::AutoPickBall};
  // Read once, so that the timers of the slots in the loop are judged against the same moment.
  const SimFixed now = frame.ElapsedTime();
  const auto ticked = [now](const Timer* timer) { return timer != nullptr && timer->IsTickAt(now); };
  for (const auto& [slot, entity] : frame.ResolveDictionary(game->playerEntityRefDic)) {
    RoleBase* role = Logic::FSMAnimator::RoleStateContext(frame, entity).role;
    if (role == nullptr) continue;
    RoleRuntimeData& runtime = role->roleRuntimeData;
    std::array<Timer*, kMine> found;  // FindSlotSet fills every place
    timers->FindSlotSet(frame, slot, kFamilies, found);
    if (Timer* resume = found[kResume]) {
      if (resume->IsTickAt(now)) {
        resume->Restart(frame);
        // Spreads the refill evenly over its duration. With a step time of 0.5, a refill time of 2
        // and a refill amount of 40, one expiry adds 0.5 / 2 * 40 = 10, and four of them add the
        // whole 40. A refill time of zero adds nothing, which avoids dividing by zero.
        const SimFixed step =
            runtime.runPowerResumeTime == SimFixed::kZero
                ? SimFixed::kZero
                : runtime.runPowerResumeStepTime / runtime.runPowerResumeTime * runtime.runPowerResume;
        role->_runPower(runtime.runPower + step);
      }
      // Tested whether or not the timer has just expired, so the refill also ends when the power
      // reached its maximum in some other way.
      if (runtime.runPower == runtime.runMaxPower) resume->Stop();
    }
    if (Timer* grab = found[kGrab]; ticked(grab)) {
      grab->Stop();
      role->_grabBallEnabled(true);
    }
    if (Timer* onePass = found[kOnePass]; ticked(onePass)) {
      onePass->Stop();
      role->_onePassBallEnabled(true);
    }
    // A recharge in steps and not a lock: with a value of 3 and a step of 0.5, this expiry leaves
    // 3.5 and the timer runs again.
    if (Timer* giveMe = found[kGiveMe]; ticked(giveMe)) {
      giveMe->Restart(frame);
      role->_giveMeBallCDTime(runtime.giveMeBallCDTime + runtime.giveMeBallCDStepTime);
    }
    // Init-captured: clang 14 cannot capture a structured binding.
    const auto mine = [s = slot](SlotTimer family) { return TimerName::ForSlot(family, s); };
    if (Timer* timeOut = found[kTimeOut]; ticked(timeOut)) {
      timeOut->Stop();
      // The countdown ends with the limit it counts down to, so it must not go on reporting time
      // left for a stay that is over.
      timers->StopTimer(frame, mine(SlotTimer::PenaltyZoneCountdown));
      // Read before the call, so that the comparison afterwards shows a change made by
      // OutPenaltyZone itself.
      const std::uint64_t version = frame.StructureVersion();
      game->OutPenaltyZone(frame, entity);
      // What was found stays each name's timer unless leaving the zone changed the frame's structure.
      if (frame.StructureVersion() != version) {
        found[kCountdown] = timers->Find(frame, mine(SlotTimer::PenaltyZoneCountdown));
        found[kAutoPick] = timers->Find(frame, mine(SlotTimer::AutoPickBall));
      }
    }
    if (Timer* countdown = found[kCountdown]; ticked(countdown)) {
      countdown->Restart(frame);
      // The added one keeps the figure from running a unit low: with a limit of 5 and a total time
      // of 2, the report is 5 - 2 + 1 = 4.
      const SimFixed left = game->GetGameData(frame).inPenaltyZoneTimeOutTime -
                            timers->GetTotalTime(frame, mine(SlotTimer::PenaltyZoneTimeOut)) + SimFixed::kOne;
      Raise<EventShowPenaltyZoneTimeOut>(frame, PlayerSlot::FromIndex(slot), left);
    }
    if (Timer* autoPick = found[kAutoPick]; ticked(autoPick)) {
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
