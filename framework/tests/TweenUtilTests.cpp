/*
 * Checks tweens, sequences and delayed calls as a Lua script uses them, and what happens when
 * their callbacks fail or disappear. The fixture publishes a card, its transform and its image as
 * Lua globals; a script starts the animation, the test steps the engine, and callbacks leave notes
 * in a Lua table. A test then reads the notes back through Run and compares the card's scale or
 * the image's alpha. Both sides work on the same objects, so a script's effect is visible from C++
 * directly.
 */
#include "framework/animation/TweenUtil.h"
#include "framework/bindings/ScriptArgs.h"
#include "framework/tests/ScriptUiFixture.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/Graphic.h"

namespace Corvane {
namespace {

// A card and its image; frames are a quarter of a second.
class TweenUtilTest : public testing_support::ScriptUiFixture {
 protected:
  TweenUtilTest() {
    card = ui::CreateUIObject("Card", root);
    image = card->AddComponent<ui::Image>();
    SetGlobal("card", card);
    SetGlobal("cardTransform", card->GetTransform());
    SetGlobal("image", image);
    // seen() empties the list as it returns it, so a check sees just the notes made since the last
    // call and a repeated callback cannot hide behind an earlier one.
    Run("got = {} function note(s) got[#got + 1] = s end "
        "function seen() local s = table.concat(got, ',') got = {} return s end");
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Step(0.25f);
  }
  [[nodiscard]] float Scale() const { return card->GetTransform()->LocalScale().x; }

  engine::GameObject* card = nullptr;
  ui::Image* image = nullptr;
};

TEST_F(TweenUtilTest, ScriptsBuildDelayLoopAndFinishASequence) {
  // An empty result rules out a script error, because Run returns an error as text.
  ASSERT_EQ(Run(R"(
    seq = Sequence.New()
    TweenUtil.SeqAppend(seq, Tween.Scale(cardTransform, 2, 0.5))
    TweenUtil.SeqAppend(seq, Tween.Scale(cardTransform, 1, 0.5))
    TweenUtil.SeqSetLoops(seq, 2)
    TweenUtil.SeqDelay(seq, 0.5)
    TweenUtil.SeqComplete(seq, function() note('done') end)
    TweenUtil.SeqPlay(seq))"),
            "");
  // The delay takes two frames and a loop of two half-second tweens takes four, so the sequence
  // ends after 2 + 2 * 4 = 10 frames. The checks fall at frames 2, 4, 9 and 12.
  Steps(2);  // the delay
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  Steps(2);
  EXPECT_GT(Scale(), 1.5f);
  Steps(5);  // into the second loop
  // Frame 9 lies beyond the first loop's end at frame 6, so the empty list shows that completion
  // is reported for the whole sequence and not for a loop.
  EXPECT_EQ(Run("return seen()"), "");
  Steps(3);
  EXPECT_EQ(Run("return seen()"), "done");
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(Run("return tostring(seq.isActive)"), "false");
  EXPECT_EQ(Run("seq:Play() return 'ok'"), "ok");  // an ended handle ignores every call
  EXPECT_EQ(Run("local ok, err = pcall(Tween.Scale, nil, 2, 0.5) return tostring(ok) .. ' ' .. err"),
            "false Tween.Scale: transform expected, got nil");
}

TEST_F(TweenUtilTest, AddOnCompleteReplacesTheTweensCallback) {
  Run("local t = Tween.Fade(image, 0, 0.5) t:SetDelay(0) "
      "TweenUtil.AddOnComplete(t, function() note('first') end) "
      "TweenUtil.AddOnComplete(t, function() note('second') end)");
  Steps(4);
  EXPECT_EQ(Run("return seen()"), "second");
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
}

TEST_F(TweenUtilTest, CompletionOfTheTweenAnimationAndPathComponentsReachesTheScript) {
  auto* animation = card->AddComponent<tween::TweenAnimation>();
  // With autoplay off nothing can finish before the script has put its callbacks in place; the
  // script starts both components itself.
  animation->autoPlay = false;
  animation->animationType = tween::TweenAnimationType::Scale;
  animation->endValueV3 = {2, 2, 2};
  animation->duration = 0.5f;
  // Setting the script's callback has to drop this listener; throwing makes one that was left
  // behind noticeable.
  animation->onComplete.AddListener([] { throw std::logic_error("the template's own listener"); });
  auto* path = card->AddComponent<tween::TweenPath>();
  path->autoPlay = false;
  path->wps = {{0, 100, 0}};
  path->duration = 0.5f;
  SetGlobal("animation", animation);
  SetGlobal("path", path);
  Run("TweenUtil.AddOnComplete(animation, function() note('scaled') end) "
      "TweenUtil.SetPathOnComplete(path, function() note('walked') end) "
      "TweenUtil.SetPathOnComplete(path, function() note('walked once') end) animation:Play() path:Play()");
  Steps(3);
  EXPECT_EQ(Run("return seen()"), "scaled,walked once");
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  // The card carries a TweenAnimation, but the object itself is refused: the component has to be
  // passed.
  EXPECT_EQ(Run("local ok, err = pcall(TweenUtil.AddOnComplete, card, function() end) return tostring(ok) .. ' ' .. err"),
            "false TweenUtil.AddOnComplete: Tween or TweenAnimation expected");
}

TEST_F(TweenUtilTest, DelayedCallsReachOnlyLiveObjects) {
  // A nil target is allowed and reaches the callback as nil. That differs from a target destroyed
  // while the call is pending, further down, where the callback is dropped.
  Run("TweenUtil.SetDoScaleYanChiPlay(function(o) note('late ' .. o.name) end, 0.5, card) "
      "TweenUtil.SetDoScaleYanChiPlay(function(o) note('none ' .. tostring(o)) end, 0.5, nil)");
  Steps(1);
  EXPECT_EQ(Run("return seen()"), "");
  Steps(3);
  EXPECT_EQ(Run("return seen()"), "late Card,none nil");

  engine::GameObject* gone = ui::CreateUIObject("Gone", root);
  SetGlobal("gone", gone);
  Run("TweenUtil.SetDoScaleYanChiPlay(function(o) note('gone') end, 0.5, gone)");
  engine::Object::Destroy(gone);
  Steps(4);
  EXPECT_EQ(Run("return seen()"), "");
}

TEST_F(TweenUtilTest, FailingReleasedOrMissingCallbacksLeaveTheTweensRunning) {
  Run("seq = Sequence.New() TweenUtil.SeqAppend(seq, Tween.Scale(cardTransform, 2, 0.5)) "
      "TweenUtil.SeqComplete(seq, function() error('the sequence callback failed') end) TweenUtil.SeqPlay(seq) "
      "TweenUtil.AddOnComplete(Tween.Fade(image, 0, 0.5), nil) "
      "TweenUtil.SetDoScaleYanChiPlay(nil, 0.25, card) "
      "function late(o) note('late') end "
      "TweenUtil.SetDoScaleYanChiPlay(function(o) note(o.name) end, 0.25, card)");
  ::lua::LuaFunction late = LuaManager::lua->GetFunction("late");
  // Made from C++ because the test needs the function handle itself, to release it while the call
  // is still waiting.
  TweenUtil::SetDoScaleYanChiPlay(binding::Callback<engine::GameObject*>(late), 0.25f, card);
  late.Dispose();  // released before its time: skipped, nothing logged
  Steps(3);
  EXPECT_TRUE(Logged("the sequence callback failed"));
  EXPECT_TRUE(Logged("stack traceback"));
  EXPECT_FALSE(Logged("disposed"));
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
  // The working call was scheduled last, after the failing, nil and released ones, and still
  // arrives.
  EXPECT_EQ(Run("return seen()"), "Card");
}

}  // namespace
}  // namespace Corvane
