/*
 * Drives registered targets from the frame update: elapsed time gathers until one period is
 * reached, then a tick walks the list. Removing and stopping only set flags on a listed entry,
 * which the tick reads, so both may be called from inside a target's own TimerUpdate.
 */
#include "framework/routines/TimerManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "platform/engine/Time.h"

namespace Corvane {

void TimerManager::Start() { StartTimer(static_cast<float>(AppConst::TimerInterval)); }

void TimerManager::StartTimer(float value) {
  interval = value;
  if (value <= 0.0f) {
    spdlog::error("TimerManager: interval {} refused; the ticker stays stopped", value);
    running_ = false;
    return;
  }
  // These are set before the first tick, so a target that calls StopTimer or StartTimer during it
  // is not overruled afterwards.
  period_ = value;
  sinceTick_ = 0.0f;
  running_ = true;
  Run();
}

void TimerManager::Update() {
  if (!running_) return;
  sinceTick_ += engine::Time::DeltaTime();
  if (sinceTick_ >= period_) {
    // The rest is carried over, with one tick a frame at most: with period 0.5, a total of 1.2
    // ticks once and leaves 0.7, which ticks again next frame.
    sinceTick_ -= period_;
    Run();
  }
}

TimerInfo* TimerManager::Listed(const std::shared_ptr<TimerInfo>& info) const noexcept {
  const auto it = std::find(objects.begin(), objects.end(), info);
  return it == objects.end() ? nullptr : it->get();
}

void TimerManager::AddTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (info && !Listed(info)) objects.push_back(info);
}

void TimerManager::RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (auto* listed = Listed(info)) listed->delete_ = true;
}

void TimerManager::StopTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (auto* listed = Listed(info)) listed->stop = true;
}

void TimerManager::ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (auto* listed = Listed(info)) listed->stop = false;
}

void TimerManager::Run() {
  if (objects.empty()) return;
  // A copy: a target may register or remove entries while being ticked.
  const auto entries = objects;
  for (const auto& info : entries) {
    // The copy shares the entries, so one flagged by an earlier target in this tick is already
    // skipped here.
    if (info->delete_ || info->stop || info->target == nullptr) continue;
    info->target->TimerUpdate();
    info->tick += 1;
  }
  std::erase_if(objects, [](const auto& info) { return info->delete_; });
}

}  // namespace Corvane
