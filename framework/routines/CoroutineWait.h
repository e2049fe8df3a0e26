#pragma once
// The routine runner's wait objects. A seconds wait counts runner advances of a fixed 0.02 s each,
// not elapsed time. Main thread only.
namespace Custom::Tools::Coroutine {

// The seconds one advance of the runner counts for.
struct Time {
  static constexpr float deltaTime = 0.02f;
  static constexpr int deltaMilTime = 20;
};

class IWait {
 public:
  virtual ~IWait() = default;
  // One advance; true when the wait is over.
  virtual bool Tick() = 0;
};

class WaitForSeconds final : public IWait {
 public:
  explicit WaitForSeconds(float seconds) noexcept : waitTime(seconds) {}
  bool Tick() override {
    waitTime -= Time::deltaTime;
    return waitTime <= 0.0f;
  }
  float waitTime;
};

class WaitForFrame final : public IWait {
 public:
  explicit WaitForFrame(int frames) noexcept : waitFrame(frames) {}
  bool Tick() override {
    waitFrame -= 1;
    return waitFrame <= 0;
  }
  int waitFrame;
};

}  // namespace Custom::Tools::Coroutine
