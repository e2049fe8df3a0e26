/*
 * Wraps the scheduler's tagged calls in a timer object that can be paused, resumed, stopped and
 * given a new interval, and offers factory functions for one-shot and repeating timers. Run is the
 * single place where a MyTimer is scheduled, always under its own tag, and that tag is how the
 * other methods find and kill the schedule. Pausing keeps the tag; stopping clears it, after which
 * Run does nothing.
 */
#include "framework/routines/MyTimer.h"

#include <cmath>

namespace Corvane {

void MyTimer::Run(float delay) {
  if (!tag_) return;  // stopped: the tag is forgotten
  scheduler::Repeat(delay, IntervalTime, RepeatCount, tag_, RepatCallback);
}

void MyTimer::Start() { Run(DelayTime); }

void MyTimer::SetInterval(float seconds) {
  // Compared with the stored interval, which an ignored call leaves alone: from 1.0, a call with
  // 1.005 is ignored, while 1.02 restarts the schedule.
  if (std::fabs(seconds - IntervalTime) < 0.01f) return;
  IntervalTime = seconds;
  // The old schedule goes first, as the new one uses the same tag. It starts without a delay and
  // with the full RepeatCount.
  scheduler::Kill(tag_);
  Run(0.0f);
}

void MyTimer::Pause() { scheduler::Kill(tag_); }

void MyTimer::Resume() {
  // Begins afresh with the full delay and repeat count, not from where the pause fell. The check
  // keeps a running timer from being scheduled twice.
  if (!scheduler::IsActive(tag_)) Run(DelayTime);
}

void MyTimer::Stop() {
  scheduler::Kill(tag_);
  tag_ = {};
}

MyTimerService& MyTimerService::Inst() {
  static MyTimerService service;
  return service;
}

// No tag is handed back, so the caller has no handle to cancel this call with.
void MyTimerService::CreateTimer(float delay, MyTimer::Callback callback) { scheduler::Delay(delay, std::move(callback)); }

scheduler::Tag MyTimerService::CreateDelayTimerWithHandler(float delay, MyTimer::Callback callback) {
  const scheduler::Tag tag = scheduler::NewTag();
  scheduler::Delay(delay, std::move(callback), tag);
  return tag;
}

std::shared_ptr<const scheduler::Completion> MyTimerService::CreateTimerAwait(float delay) {
  return scheduler::DelayAwait(delay);
}

std::shared_ptr<MyTimer> MyTimerService::CreateRepeatTimer(float delay, float intervalTime, int repeatCount,
                                                           MyTimer::Callback startCallback, MyTimer::Callback repeatCallback,
                                                           MyTimer::Callback endCallback) {
  auto timer = std::make_shared<MyTimer>();
  timer->DelayTime = delay;
  timer->IntervalTime = intervalTime;
  timer->RepeatCount = repeatCount;
  timer->StartCallback = std::move(startCallback);
  timer->RepatCallback = std::move(repeatCallback);
  timer->EndCallback = std::move(endCallback);
  // Comes last because Run passes on the fields as they stand at that moment.
  timer->Start();
  return timer;
}

std::shared_ptr<MyTimer> MyTimerService::CreateRepeatTimer(float intervalTime, MyTimer::Callback repeatCallback) {
  return CreateRepeatTimer(0.0f, intervalTime, -1, {}, std::move(repeatCallback), {});
}

std::shared_ptr<MyTimer> MyTimerService::CreateRepeatTimer(float intervalTime, bool isFirst, MyTimer::Callback repeatCallback) {
  // With an interval of 2, isFirst true gives a delay of 0 and false a delay of 2. The argument's
  // type picks the overload: true lands here, 1 is taken as a repeat count.
  return CreateRepeatTimer(isFirst ? 0.0f : intervalTime, intervalTime, -1, {}, std::move(repeatCallback), {});
}

std::shared_ptr<MyTimer> MyTimerService::CreateRepeatTimer(float intervalTime, int repeatCount, MyTimer::Callback repeatCallback) {
  return CreateRepeatTimer(0.0f, intervalTime, repeatCount, {}, std::move(repeatCallback), {});
}

std::shared_ptr<MyTimer> MyTimerService::CreateRepeatTimer(float delayTime, float intervalTime, int repeatCount,
                                                           MyTimer::Callback repeatCallback) {
  return CreateRepeatTimer(delayTime, intervalTime, repeatCount, {}, std::move(repeatCallback), {});
}

}  // namespace Corvane
