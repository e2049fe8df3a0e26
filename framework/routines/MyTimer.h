#pragma once
// A thin layer over the delayed-call scheduler: one-shot delays (untagged, tagged for cancelling,
// or awaitable) and repeating timers. A MyTimer owns one scheduler tag, made with it; everything it
// starts runs under that tag. The start and end callbacks are kept for their owners and never
// called. Main thread only.
#include <functional>
#include <memory>

#include "platform/scheduler/Scheduler.h"

namespace Corvane {

class MyTimer {
 public:
  using Callback = std::function<void()>;

  Callback StartCallback;
  Callback RepatCallback;
  Callback EndCallback;
  float DelayTime = 0.0f;
  float IntervalTime = 0.0f;
  int RepeatCount = 0;  // 0 or less: without end

  // Starts the repeat (DelayTime, IntervalTime, RepeatCount); one already running keeps running.
  void Start();
  // A new interval (within 0.01 of the current one: nothing): the repeat starts over at once.
  void SetInterval(float seconds);
  // Kills what runs under the tag.
  void Pause();
  // Starts over from DelayTime with the full count when nothing runs under the tag.
  void Resume();
  // Kills what runs under the tag and forgets it; Start and Resume then do nothing.
  void Stop();

  [[nodiscard]] scheduler::Tag Tag() const noexcept { return tag_; }
  [[nodiscard]] bool IsRunning() const { return scheduler::IsActive(tag_); }

 private:
  void Run(float delay);
  scheduler::Tag tag_ = scheduler::NewTag();
};

class MyTimerService {
 public:
  [[nodiscard]] static MyTimerService& Inst();

  // `callback` once after `delay` seconds; cannot be cancelled.
  void CreateTimer(float delay, MyTimer::Callback callback);
  // The same under a new tag, returned for cancelling (scheduler::Kill).
  scheduler::Tag CreateDelayTimerWithHandler(float delay, MyTimer::Callback callback);
  // Done with true after `delay` seconds.
  [[nodiscard]] std::shared_ptr<const scheduler::Completion> CreateTimerAwait(float delay);

  // Repeats, started at once: the full form and its short ones (no start and end callbacks).
  std::shared_ptr<MyTimer> CreateRepeatTimer(float delay, float intervalTime, int repeatCount, MyTimer::Callback startCallback,
                                             MyTimer::Callback repeatCallback, MyTimer::Callback endCallback);
  // Delay 0, without end.
  std::shared_ptr<MyTimer> CreateRepeatTimer(float intervalTime, MyTimer::Callback repeatCallback);
  // Delay 0 when isFirst, else one interval; without end.
  std::shared_ptr<MyTimer> CreateRepeatTimer(float intervalTime, bool isFirst, MyTimer::Callback repeatCallback);
  // Delay 0.
  std::shared_ptr<MyTimer> CreateRepeatTimer(float intervalTime, int repeatCount, MyTimer::Callback repeatCallback);
  std::shared_ptr<MyTimer> CreateRepeatTimer(float delayTime, float intervalTime, int repeatCount,
                                             MyTimer::Callback repeatCallback);
};

}  // namespace Corvane
