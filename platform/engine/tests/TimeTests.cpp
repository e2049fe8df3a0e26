/*
 * Checks the engine clock by stepping an Engine with chosen frame lengths and reading the static
 * Time values back. StepCounter records what a behaviour sees from inside its callbacks. The tests
 * build an Engine first, since Time and GameObject::Create are used without passing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

class StepCounter : public Behaviour {
 public:
  int fixedSteps = 0;
  std::vector<float> fixedDeltas;
  // Starts at -1 so that a paused frame, which must still call Update with a delta of 0, differs
  // from no call.
  float lastUpdateDelta = -1;

 protected:
  void FixedUpdate() override {
    ++fixedSteps;
    // Inside FixedUpdate the delta must read as the fixed step of 0.02, whatever the frame length.
    fixedDeltas.push_back(Time::DeltaTime());
  }
  void Update() override { lastUpdateDelta = Time::DeltaTime(); }
};

TEST(Time, FixedStepAccumulatorFollowsScaledTime) {
  struct Case {
    float frameDt;
    float timeScale;
    int frames;
    int expectedFixedSteps;
  };
  const Case cases[] = {
      {0.02f, 1.0f, 10, 10},  // one per frame
      {0.05f, 1.0f, 4, 10},   // 2, 3, 2, 3 carried by the accumulator
      {0.01f, 1.0f, 10, 5},   // every other frame
      {0.02f, 0.5f, 10, 5},   // scaled time halves the steps
      {0.02f, 0.0f, 10, 0},   // paused
      {1.0f, 1.0f, 1, 16},    // a long frame is clamped to the maximum delta (1/3 s)
  };
  for (const Case& c : cases) {
    Engine engine;
    auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
    Time::SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) engine.Step(c.frameDt);
    EXPECT_EQ(counter->fixedSteps, c.expectedFixedSteps) << c.frameDt << " x" << c.timeScale;
    for (float d : counter->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_FLOAT_EQ(counter->lastUpdateDelta, std::min(c.frameDt, 1.0f / 3.0f) * c.timeScale);
    EXPECT_EQ(Time::FrameCount(), c.frames);
    // Unscaled time is neither scaled nor clamped: the 1 s frame counts as 1.0, though Update sees
    // 1/3.
    EXPECT_NEAR(Time::UnscaledTime(), c.frameDt * static_cast<float>(c.frames), 1e-4f);
  }
}

// Scripts write these settings: a negative value or NaN takes the bound, and the clock stays a number.
TEST(Time, SettingsOutOfRangeOrNaNTakeTheirBounds) {
  Engine engine;
  const float nan = std::nanf("");
  for (const float bad : {-1.0f, nan}) {
    Time::SetTimeScale(bad);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << bad;
    Time::SetFixedDeltaTime(bad);
    EXPECT_EQ(Time::FixedDeltaTime(), 1e-4f) << bad;
    Time::SetMaximumDeltaTime(bad);
    EXPECT_EQ(Time::MaximumDeltaTime(), 0.0f) << bad;
  }
  Time::SetTimeScale(1.0f);
  // The loop left the maximum at 0, which would clamp the next frame to nothing.
  Time::SetMaximumDeltaTime(0.1f);
  engine.Step(0.05f);
  EXPECT_FLOAT_EQ(Time::ElapsedTime(), 0.05f);
}

TEST(Time, RealtimeCountsBackgroundTimeAndRunStopsAtItsLimits) {
  Engine engine;
  engine.Step(0.5f);
  engine.PassRealTime(5.0);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 5.5);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.5f);

  RunLimits three;
  // Run counts its own frames: it returns 3, while FrameCount reaches 4 with the earlier Step.
  three.maxFrames = 3;
  EXPECT_EQ(engine.Run(three), 3);
  EXPECT_EQ(Time::FrameCount(), 4);

  class Quitter : public Behaviour {
   protected:
    void Update() override {
      if (Time::FrameCount() == 6) Application::Quit();
    }
  };
  GameObject::Create("Q")->AddComponent<Quitter>();
  RunLimits hundred;
  hundred.maxFrames = 100;
  // Four frames have passed, so the run makes frames 5 and 6; the quitting frame is counted.
  EXPECT_EQ(engine.Run(hundred), 2);
}

}  // namespace
}  // namespace engine
