/*
 * Sets up and empties the name-to-entity dictionary, adds timers to it, and answers the lookups
 * the header's inline Find cannot take from a memo. Each timer is a component on its own entity,
 * and the dictionary holds only the entity handle. Init has to run before AddTimer, which returns
 * nullptr while no dictionary is allocated.
 */
#include "sim/match/TimerManager.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "sim/match/Timer.h"

namespace Sim {

void TimerManager::ClearPointers(simfw::Frame& frame) noexcept {
  frame.FreeDictionary(timerDic);
  // A later dictionary could get the same offset while the structure version stands still, and an
  // old memo would then pass Remembers.
  frame.ForgetLookupMemos();
  Sim::ClearPointers(*this);
}

void TimerManager::LogMissing() noexcept { spdlog::error("the map carries no TimerManager"); }

void TimerManager::Init(simfw::Frame& frame) noexcept {
  frame.FreeDictionary(timerDic);
  frame.ForgetLookupMemos();
  frame.AllocateDictionary(timerDic, 8);
}

Timer* TimerManager::AddTimer(simfw::Frame& frame, TimerName name, SimFixed tickTime) noexcept {
  // Tested before CreateEntity, so a duplicate name leaves no entity behind.
  if (!timerDic.IsAllocated() || frame.ResolveDictionary(timerDic).Contains(name.Value())) return nullptr;
  const EntityHandle entity = frame.CreateEntity();
  if (entity.IsNone()) return nullptr;
  Timer timer;
  timer.Init(name.Value(), tickTime);
  Timer* added = frame.AddComponent(entity, timer);
  // Without its dictionary entry the timer could not be found by name, so the entity goes too.
  if (added == nullptr || !frame.ResolveDictionary(timerDic).Add(name.Value(), entity)) {
    frame.DestroyEntity(entity);
    return nullptr;
  }
  return added;
}

Timer* TimerManager::FindAndRemember(simfw::Frame& frame, TimerName name) noexcept {
  if (!timerDic.IsAllocated()) return nullptr;
  simfw::Frame::LookupMemo* memo = frame.Memo(name.Memo());
  const auto timers = frame.ResolveDictionary(timerDic);
  // Stands in for the memo's entry when the name has kNoMemo.
  std::uint32_t unused = 0;
  std::uint32_t& hint = memo == nullptr ? unused : memo->entry;
  const EntityHandle* entity = timers.TryGet(name.Value(), hint);
  // A name without a timer is remembered too (the chase-power families have none and are asked for
  // at every chase): only AddTimer gives it one, and the entity it creates moves the version on.
  Timer* timer = entity == nullptr ? nullptr : frame.GetComponent<Timer>(*entity);
  if (memo != nullptr) {
    // Version and owner are the pair Remembers compares before Find reuses the component.
    memo->version = frame.StructureVersion();
    memo->owner = timerDic.offset.value;
    memo->component = timer;
  }
  return timer;
}

void TimerManager::PauseTimer(simfw::Frame& frame, TimerName name) noexcept {
  if (Timer* timer = Find(frame, name)) timer->Pause(frame);
}

void TimerManager::ResumeTimer(simfw::Frame& frame, TimerName name) noexcept {
  if (Timer* timer = Find(frame, name)) timer->Resume(frame);
}

void TimerManager::SetTickTime(simfw::Frame& frame, SimFixed tickTime, TimerName name) noexcept {
  if (Timer* timer = Find(frame, name)) {
    timer->Stop();
    timer->SetTickTime(tickTime);
  }
}

}  // namespace Sim
