/*
 * Forwards every accessor to the TimeState of whichever engine is current at the moment of the
 * call. Nothing is cached here, so a change of current engine changes the clock that is read, and
 * the setters write to that engine alone.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {

TimeState& Clock() noexcept { return Engine::Current().Clock(); }

}  // namespace

float Time::DeltaTime() noexcept { return Clock().deltaTime; }
float Time::UnscaledDeltaTime() noexcept { return Clock().unscaledDeltaTime; }
// Accumulated in double and narrowed only on return: past 131072 s neighbouring floats are 1/64 s
// apart.
float Time::ElapsedTime() noexcept { return static_cast<float>(Clock().time); }
float Time::UnscaledTime() noexcept { return static_cast<float>(Clock().unscaledTime); }
double Time::RealtimeSinceStartup() noexcept { return Clock().realtime; }
float Time::FixedDeltaTime() noexcept { return Clock().fixedDeltaTime; }
// Written so that NaN (which std::max passes through) takes the lower bound too.
void Time::SetFixedDeltaTime(float seconds) noexcept { Clock().fixedDeltaTime = seconds > 1e-4f ? seconds : 1e-4f; }
float Time::FixedTime() noexcept { return static_cast<float>(Clock().fixedTime); }
float Time::TimeScale() noexcept { return Clock().timeScale; }
void Time::SetTimeScale(float scale) noexcept { Clock().timeScale = scale > 0.0f ? scale : 0.0f; }
float Time::MaximumDeltaTime() noexcept { return Clock().maximumDeltaTime; }
// NaN fails the comparison and is stored as 0, as a negative value is.
void Time::SetMaximumDeltaTime(float seconds) noexcept { Clock().maximumDeltaTime = seconds > 0.0f ? seconds : 0.0f; }
std::int64_t Time::FrameCount() noexcept { return Clock().frameCount; }
bool Time::InFixedTimeStep() noexcept { return Clock().inFixedTimeStep; }

}  // namespace engine
