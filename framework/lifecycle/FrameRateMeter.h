#pragma once
// Sets the application's target frame rate and measures the real one over windows of
// `updateInterval` real seconds. Main thread.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace Corvane {

class FrameRateMeter : public engine::Behaviour {
 public:
  enum class FPS : int { Fastest = -1, MobilePlatform = 30, Other = 60 };

  float updateInterval = 0.5f;
  int TargetFrameRate = static_cast<int>(FPS::MobilePlatform);
  engine::Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};

  [[nodiscard]] int TargetframeRate() const noexcept { return TargetFrameRate; }
  // Applies the rate and restarts the measurement window.
  void SetTargetframeRate(int rate);
  void FrameRateInit() { SetTargetframeRate(TargetFrameRate); }

  [[nodiscard]] float Fps() const noexcept { return fps; }
  [[nodiscard]] int Receive() const noexcept { return receive; }

  void Update() override;

 private:
  double lastInterval = 0.0;
  int frames = 0;
  float fps = 0.0f;
  int receive = 0;
};

}  // namespace Corvane
