/*
 * Sets up a stopped timer and shifts its end time by the length of each pause.
 */
#include "sim/match/Timer.h"

#include "platform/simfw/frame/Frame.h"

namespace Sim {

void Timer::Init(std::int32_t timerName, SimFixed duration) noexcept {
  name = timerName;
  tickTime = duration;
  isRun = SimBool{};
  isPause = SimBool{};
}

void Timer::Pause(const simfw::Frame& frame) noexcept {
  // A second Pause is ignored, which keeps the moment the first one began.
  if (!isRun || isPause) return;
  isPause = SimBool::From(true);
  pauseElapsedTime = frame.ElapsedTime();
}

void Timer::Resume(const simfw::Frame& frame) noexcept {
  if (!isRun || !isPause) return;
  isPause = SimBool{};
  pauseTotalTime += frame.ElapsedTime() - pauseElapsedTime;
  // Rebuilt from the start: started at 10 for 5 and paused from 12 to 14, it ends at 10 + 2 + 5 =
  // 17.
  endTime = startTime + pauseTotalTime + tickTime;
}

}  // namespace Sim
