/*
 * Checks the ease curves as plain functions, then tweens, sequences and shakes by stepping an
 * engine and reading the driven value after a known time. The expected values follow from the step
 * length, the start value at the moment the tween begins, and the curve. Finished tweens are
 * auto-killed by default, so completion is also read from callback counters and TweensOf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/Shake.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace tween {
namespace {

using engine::Vector3;

// The two ends let a tween begin at its start value and land on its target; input out of range has
// to give the same result as the nearer end.
TEST(TweenEase, CurvesStartAtZeroEndAtOneAndClamp) {
  const Ease all[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                      Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack};
  for (Ease e : all) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f);
    EXPECT_EQ(Evaluate(e, -3.0f), Evaluate(e, 0.0f));
    EXPECT_EQ(Evaluate(e, 7.0f), Evaluate(e, 1.0f));
  }
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Points worked by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, OutCubic at 0.5 is 1 -
  // 0.125 = 0.875, and OutSine at a third is the sine of 30 degrees.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutSine, 1.0f / 3.0f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);  // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

class TweenTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("panel");
  engine::Transform* t = object->GetTransform();

  // A quarter second is exact in binary, so whole steps add up without rounding and values can be
  // compared exactly.
  void Steps(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Step(dt);
  }
};

TEST_F(TweenTest, MovesFromWhereItIsWhenTheDelayEnds) {
  t->SetLocalPosition({-3000, 0, 0});
  int completions = 0;
  Tween tw = MoveLocal(t, Vector3::Zero(), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Steps(1);
  t->SetLocalPosition({-2000, 0, 0});  // moved before the delay passed: this is the start value
  Steps(2);                             // 0.25 s into the move
  // A quarter of the way from -2000 to 0; a start value taken at creation would give -2250.
  EXPECT_FLOAT_EQ(t->LocalPosition().x, -1500.0f);
  EXPECT_TRUE(tw.IsPlaying());
  Steps(3);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tw.IsActive());  // auto-killed
  Steps(2);
  EXPECT_EQ(completions, 1);
}

// Delays and lengths whose float sum rounds so that (delay + length) - delay < length: each still
// ends at its end.
TEST_F(TweenTest, CompletesWhereDelayAndLengthRoundShort) {
  int completions = 0;
  for (const float delay : {0.2f, 0.3f, 0.4f, 0.5f, 0.6f})
    MoveLocal(t, {1, 0, 0}, 0.1f).SetDelay(delay).OnComplete([&] { ++completions; });
  // 1.2 s in all, well past the latest end at 0.7 s; a tween stuck just short of its end would
  // still be counted by TweensOf.
  Steps(60, 0.02f);
  EXPECT_EQ(completions, 5);
  EXPECT_EQ(TweensOf(t), 0);
}

TEST_F(TweenTest, DefaultEaseAndZeroDurationAndTimeScale) {
  MoveLocal(t, {100, 0, 0}, 1.0f);
  ScaleLocal(t, Vector3::Zero(), 0.0f);
  Steps(2);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 100.0f * Evaluate(kDefaultEase, 0.5f));
  EXPECT_EQ(t->LocalScale(), Vector3::Zero());  // zero length: at once
  engine::Time::SetTimeScale(0.0f);
  // These four steps would cover a full second and finish the move if time were not scaled to 0.
  Steps(4);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 100.0f * Evaluate(kDefaultEase, 0.5f));
  engine::Time::SetTimeScale(1.0f);
  Steps(2);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 100.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    LoopType type;
    std::vector<float> expected;  // every 0.25 s, loops of 0.5 s
  };
  // The last sample lies past the end at 1 s: Restart stays on the target, Yoyo with two loops on
  // the start.
  const Case cases[] = {
      {LoopType::Restart, {5, 0, 5, 10, 10}},  // wrap at 0.5 s shows the start of loop 2
      {LoopType::Yoyo, {5, 10, 5, 0, 0}},
  };
  for (const auto& c : cases) {
    // The tween takes its start from the object, and the case before may have left it at 10.
    t->SetLocalPosition(Vector3::Zero());
    int completions = 0;
    MoveLocal(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      Steps(1);
      seen.push_back(t->LocalPosition().x);
    }
    EXPECT_EQ(seen, c.expected) << static_cast<int>(c.type);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsRestartUntilKilled) {
  auto* text = object->AddComponent<ui::Text>();
  // Fade out, then back in, again and again: a tween kept after completion and restarted.
  Tween out = Fade(text, 0.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
  int cycles = 0;
  // The inner callback copies the weak handle, so it does not keep the tween alive; it is mutable
  // because Restart is not const.
  out.OnComplete([&] {
    ++cycles;
    Fade(text, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([out]() mutable { out.Restart(); });
  });
  Steps(4);
  EXPECT_EQ(cycles, 1);
  EXPECT_FLOAT_EQ(text->GetColor().a, 0.0f);
  Steps(4);
  EXPECT_FLOAT_EQ(text->GetColor().a, 1.0f);
  // Four steps finish the restarted fade-out, which counts the second cycle, and two bring the new
  // fade-in halfway.
  Steps(6);
  EXPECT_EQ(cycles, 2);
  EXPECT_FLOAT_EQ(text->GetColor().a, 0.5f);

  Tween spin = Value([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f).SetLoops(-1);
  Steps(9);
  EXPECT_TRUE(spin.IsPlaying());
  spin.Complete();  // ends with its current cycle
  EXPECT_TRUE(spin.IsComplete());
  EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, SequenceRunsAppendedJoinedIntervalsAndCallbacks) {
  std::vector<std::string> log;
  float value = 0.0f;
  Sequence seq = NewSequence();
  // Timeline: move 0 to 0.5 s, value 0 to 1 s, pause to 1.5 s, callback, scale 1.5 to 2 s. The
  // pause counts from the end of the longer joined tween, not of the move.
  seq.Append(MoveLocal(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("moved"); }))
      .Join(Value([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(ScaleLocal(t, {2, 2, 2}, 0.5f).SetEase(Ease::Linear));
  seq.OnComplete([&] { log.push_back("done"); });
  Steps(2);  // 0.5 s
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
  Steps(4);  // 1.5 s: join ended at 1 s, interval to 1.5 s
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"moved", "callback"}));
  // The scale starts at this very moment, so it still shows its start value.
  EXPECT_EQ(t->LocalScale(), Vector3::One());
  Steps(1);
  EXPECT_FLOAT_EQ(t->LocalScale().x, 1.5f);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"moved", "callback", "done"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingSequenceReplaysItsTweensAndCallbacks) {
  int calls = 0;
  t->SetLocalPosition(Vector3::Zero());
  Sequence seq = NewSequence();
  seq.Append(MoveLocal(t, {8, 0, 0}, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(3);
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    Steps(1);
    seen.push_back(t->LocalPosition().x);
  }
  // At 0.5 and 1 s the loop wraps and shows the next one's start, 0; at 1.5 s no loop follows and
  // the target stays.
  EXPECT_EQ(seen, (std::vector<float>{4, 0, 4, 0, 4, 8}));
  // Once per loop, although the callback sits on the loop's very end.
  EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, KillStopsWhereItIsKillCompleteJumpsToTheEnd) {
  int completions = 0;
  Tween a = MoveLocal(t, {100, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Steps(1);
  a.Kill();
  Steps(4);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 25.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(a.IsActive());
  a.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(completions, 0);

  Tween b = ScaleLocal(t, {3, 3, 3}, 1.0f).OnComplete([&] { ++completions; });
  // No step has run yet, so the jump applies the end and raises the completion within this call.
  b.Kill(true);
  EXPECT_EQ(t->LocalScale(), (Vector3{3, 3, 3}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillTweensOfAndDestroyedTargets) {
  auto* other = engine::GameObject::Create("other")->GetTransform();
  int completions = 0;
  MoveLocal(t, {100, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  ScaleLocal(t, Vector3::Zero(), 1.0f);
  Tween keep = MoveLocal(other, {5, 0, 0}, 1.0f);
  EXPECT_EQ(TweensOf(t), 2);
  EXPECT_EQ(KillTweensOf(t, true), 2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t->LocalScale(), Vector3::Zero());
  EXPECT_EQ(TweensOf(t), 0);
  EXPECT_TRUE(keep.IsActive());

  // A tween on a destroyed object ends quietly, never touching the freed transform.
  Tween orphan = MoveLocal(other, {50, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  engine::Object::Destroy(other->GetGameObject());
  // Two seconds, longer than both tweens, so a completion that could still fire would show in the
  // count.
  Steps(8);
  EXPECT_FALSE(keep.IsActive());
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ReplacingATweenMidwayStartsFromTheCurrentValue) {
  // An entry slide interrupted by the exit slide: the exit runs from where the panel is.
  t->SetLocalPosition({-3000, 0, 0});
  MoveLocal(t, Vector3::Zero(), 1.0f).SetEase(Ease::Linear);
  Steps(2);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, -1500.0f);
  KillTweensOf(t);
  MoveLocal(t, {-3000, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Steps(2);
  // Halfway from -1500 to -3000; a start at 0 would give -1500.
  EXPECT_FLOAT_EQ(t->LocalPosition().x, -2250.0f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndEndsWhereItStarted) {
  t->SetLocalPosition({1, 2, 3});
  ShakePosition(t, {.duration = 0.5f, .strength = 0.2f, .vibrato = 20, .randomness = 90.0f});
  float farthest = 0.0f, late = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    Steps(1, 1.0f / 60.0f);
    const float away = Vector3::Distance(t->LocalPosition(), {1, 2, 3});
    EXPECT_LE(away, 0.2f + 1e-5f);
    farthest = std::max(farthest, away);
    // The last six frames, where the fading should show.
    if (frame >= 24) late = std::max(late, away);
  }
  EXPECT_GT(farthest, 0.05f);
  EXPECT_LT(late, farthest);  // fading out
  // Thirty float steps of 1/60 may add up to just under 0.5, so two more make sure of the end.
  Steps(2, 1.0f / 60.0f);
  EXPECT_EQ(t->LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(TweensOf(t), 0);
}

TEST_F(TweenTest, ScaleShakeLeavesThePositionAndEndsAtTheScaleItHad) {
  t->SetLocalPosition({4, 0, 0});
  ShakeScale(t, {.duration = 0.5f, .strength = 0.23f, .vibrato = 10, .randomness = 90.0f});
  float farthest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    Steps(1, 1.0f / 60.0f);
    const float away = Vector3::Distance(t->LocalScale(), Vector3::One());
    EXPECT_LE(away, 0.23f + 1e-5f);
    farthest = std::max(farthest, away);
  }
  // Without a lower bound, a shake that did nothing would pass the checks on the limit and the end
  // scale.
  EXPECT_GT(farthest, 0.05f);
  Steps(2, 1.0f / 60.0f);
  EXPECT_EQ(t->LocalScale(), Vector3::One());
  EXPECT_EQ(t->LocalPosition(), (Vector3{4, 0, 0}));
}

}  // namespace
}  // namespace tween
