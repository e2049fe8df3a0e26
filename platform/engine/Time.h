#pragma once
// Frame time of the current engine, in seconds. Scaled values follow TimeScale(); unscaled and
// realtime ones do not. Inside FixedUpdate (and fixed-step routines) DeltaTime() is the fixed step
// and ElapsedTime() the fixed-step clock, as engines report them.
#include <cstdint>

namespace engine {

// The engine's clock; one per Engine, read through Time.
struct TimeState {
  double time = 0.0;           // scaled seconds since start
  double unscaledTime = 0.0;   // unscaled seconds of frame time since start
  double realtime = 0.0;       // seconds since start, also counting time with no frames
  double fixedTime = 0.0;      // scaled time of the last fixed step
  float deltaTime = 0.0f;      // scaled, clamped to maximumDeltaTime before scaling
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;  // frames begun so far (1 during the first frame)
  bool inFixedTimeStep = false;
};

class Time {
 public:
  [[nodiscard]] static float DeltaTime() noexcept;
  [[nodiscard]] static float UnscaledDeltaTime() noexcept;
  [[nodiscard]] static float ElapsedTime() noexcept;
  [[nodiscard]] static float UnscaledTime() noexcept;
  [[nodiscard]] static double RealtimeSinceStartup() noexcept;
  [[nodiscard]] static float FixedDeltaTime() noexcept;
  // At least 1e-4 s; smaller values and NaN are taken as that.
  static void SetFixedDeltaTime(float seconds) noexcept;
  [[nodiscard]] static float FixedTime() noexcept;
  [[nodiscard]] static float TimeScale() noexcept;
  // 0 holds scaled time (and fixed steps); negative values and NaN are taken as 0.
  static void SetTimeScale(float scale) noexcept;
  [[nodiscard]] static float MaximumDeltaTime() noexcept;
  static void SetMaximumDeltaTime(float seconds) noexcept;
  [[nodiscard]] static std::int64_t FrameCount() noexcept;
  [[nodiscard]] static bool InFixedTimeStep() noexcept;
};

}  // namespace engine
