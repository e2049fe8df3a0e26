/*
 * Counts frames and, once a window has run out, divides them by its real length.
 */
#include "framework/lifecycle/FrameRateMeter.h"

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace Corvane {

void FrameRateMeter::SetTargetframeRate(int rate) {
  TargetFrameRate = rate;
  lastInterval = engine::Time::RealtimeSinceStartup();
  frames = 0;
  receive = rate;
  engine::Application::SetTargetFrameRate(rate);
}

void FrameRateMeter::Update() {
  ++frames;
  const double now = engine::Time::RealtimeSinceStartup();
  if (lastInterval + updateInterval < now) {
    // Divides by the time really elapsed, not updateInterval, because a window ends late: 30
    // frames in 0.6 s give 50.
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
  }
}

}  // namespace Corvane
