/*
 * Checks the HUD's texts, clocks, bars and tips by stepping a headless engine and reading back the
 * components or what they told the scripts. The match screen is fed simulation events from a real
 * match, while the stamina bar, countdown, tip and award tests build their objects by hand and
 * call the components directly. Where a component reports to Lua, the test first installs a stub
 * table that appends to a global array, and Recorded() joins that array so that one comparison
 * covers content, order and count. Fixtures leave their object inactive until its fields are
 * filled, because the components set themselves up when they wake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/routines/InvokeManager.h"
#include "match/hud/GameTimeCtrl.h"
#include "match/hud/MatchHud.h"
#include "match/hud/TipTextPrefab.h"
#include "match/hud/UIPhysicalPower.h"
#include "match/hud/UI_Score.h"
#include "match/hud/UI_Time.h"
#include "match/testing/MatchViewHarness.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/lua/Stack.h"
#include "platform/ui/UiTypes.h"
#include "sim/io/Events.h"

namespace Match {
namespace {

using engine::GameObject;
using simfw::SimFixed;

constexpr float kFrame = 1.0f / 30.0f;

class HudTest : public ::testing::Test {
 protected:
  void Seconds(float seconds) {
    // Durations round up to whole frames, so 0.55 s runs 17 steps, about 0.57 s. The small margin
    // keeps float error from adding one more step to an exact multiple.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.Step(kFrame);
  }
  // A script table's array field as one text, entries separated by "|".
  std::string Recorded(const char* name) {
    return scripts.Run(std::string("return table.concat(") + name + ", '|')");
  }
  engine::Engine engine;
  Testing::ScriptHost scripts;
};

TEST(GameTimeCtrl, ScalesTheSimulatedHalfAndGuardsItsInputs) {
  struct Case {
    double remaining, gameTime, realGameTime;
    std::int64_t shown;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The time left is scaled by realGameTime / gameTime and cut to whole seconds: 150 x 2700 / 300
  // = 1350, and 0.5 gives 4.5, shown as 4. Negative and NaN times become 0, a length that isn't
  // positive switches the scaling off, and huge results stop at 1,000,000,000, which keeps the
  // conversion to an integer in range.
  const Case cases[] = {
      {150, 300, 2700, 1350}, {0.5, 300, 2700, 4}, {300, 300, 2700, 2700},
      {-3, 300, 2700, 0},     {nan, 300, 2700, 0}, {42.7, 0, 2700, 42},  // no scale: as simulated
      {42.7, 300, -1, 42},    {1e300, 1, 2700, 1'000'000'000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameTimeCtrl::ShownSeconds(c.remaining, c.gameTime, c.realGameTime), c.shown) << c.remaining;
}

// An event with its fields set by `fill`.
template <class T, class F>
T Event(F fill) {
  // Value-initialised, so the fields that `fill` leaves alone are zero.
  T event{};
  fill(event);
  return event;
}

// Built from the raw value, so half seconds are exact: Halves(5) is 2.5 with no rounding from
// floating point.
SimFixed Halves(int halves) { return SimFixed::FromRaw(halves * SimFixed::kOneRaw / 2); }

// The match screen on a real match (red slot 0 is local), fed events as the simulation raises them.
TEST_F(HudTest, MatchScreenFollowsScoreClockTipsAndTeamEvents) {
  // Team 1 is red and team 2 blue. The local player is red, so team 1's goals appear as mineScore
  // and team 2's as enemyScore.
  Testing::ViewMatch match({.redPlayers = 1, .bluePlayers = 1, .input = {}});
  simfw::SimGame& game = match.Viewed();
  const MatchHud hud = BuildMatchHud();
  const auto read = [&] { return hud.Read(); };
  const auto score = [&](int team, int goals) {
    Testing::RaiseEvent(game, Event<Sim::EventScore>([&](auto& e) { e.teamFlag = team, e.score = goals; }));
  };
  const auto goal = [&](int team) {
    Testing::RaiseEvent(game, Event<Sim::EventComeInGoal>([&](auto& e) { e.teamFlag = team, e.playerId = 9; }));
  };
  EXPECT_EQ(read().mineScore, "0");
  EXPECT_FALSE(read().tipShown);

  score(1, 2);
  score(2, 1);
  EXPECT_EQ(read().mineScore, "2");
  EXPECT_EQ(read().enemyScore, "1");

  // 150 simulated seconds are shown as 1350 s, which is 22:30. Half a second scales to 4.5 s and
  // reads 00:04.
  Testing::RaiseEvent(game, Event<Sim::EventGameTime>([](auto& e) { e.gameTime = SimFixed::FromInt(150); }));
  EXPECT_EQ(read().clock, "22:30");
  Testing::RaiseEvent(game, Event<Sim::EventGameTime>([](auto& e) { e.gameTime = Halves(1); }));
  EXPECT_EQ(read().clock, "00:04");

  struct Step {
    std::function<void()> raise;
    const char* tip;
    bool shown;
  };
  // The steps build on each other, as a hidden tip keeps its text: after the kick-off hides "3",
  // the reset brings the same "3" back, and the end of the game hides the last goal's text without
  // clearing it. Countdowns take halves upwards, so 2.5 s reads 3 and 4.5 s reads 5.
  const Step steps[] = {
      {[&] { goal(2); }, "蓝队进球", true},
      {[&] { Testing::RaiseEvent(game, Event<Sim::EventOpenBallTime>([](auto& e) { e.gameTime = Halves(5); })); }, "3",
       true},
      {[&] { Testing::RaiseEvent(game, Sim::EventOpenBall{}); }, "3", false},
      {[&] { Testing::RaiseEvent(game, Sim::EventResetOpenBall{}); }, "3", true},
      {[&] { Testing::RaiseEvent(game, Sim::EventOpenBall{}); }, "3", false},
      {[&] { Testing::RaiseEvent(game, Sim::EventHalfOver{}); }, "中场休息", true},
      {[&] { Testing::RaiseEvent(game, Event<Sim::EventHalfOverTime>([](auto& e) { e.time = Halves(9); })); },
       "中场休息5", true},
      {[&] { goal(1); }, "红队进球", true},
      {[&] { Testing::RaiseEvent(game, Sim::EventGameOver{}); }, "红队进球", false},
  };
  for (const Step& step : steps) {
    step.raise();
    EXPECT_EQ(read().tip, step.tip);
    EXPECT_EQ(read().tipShown, step.shown) << step.tip;
  }

  const auto teamTip = [&](int slot, int team) {
    Testing::RaiseEvent(game, Event<Sim::EventTeamFlagTip>([&](auto& e) { e.playerRef = slot, e.teamFlag = team; }));
  };
  // Slot 1 belongs to the blue player, so its tip leaves the tint white. For the local slot 0,
  // team 2 tints blue and team 1 red.
  teamTip(1, 2);  // not a local slot
  EXPECT_EQ(read().attackTint, engine::Color::White());
  teamTip(0, 2);
  EXPECT_EQ(read().attackTint, (engine::Color{0, 0, 1, 1}));
  teamTip(0, 1);
  EXPECT_EQ(read().attackTint, (engine::Color{1, 0, 0, 1}));

  hud.canvas->SetActive(false);  // disabled components hear nothing
  score(1, 5);
  goal(2);
  // Events missed while the canvas was off aren't made up for on activation: the score stays at 2
  // and the tip at the last text heard.
  hud.canvas->SetActive(true);
  EXPECT_EQ(read().mineScore, "2");
  EXPECT_EQ(read().tip, "红队进球");
}

class StaminaBarTest : public HudTest {
 protected:
  StaminaBarTest() {
    // The prefab nodes below name their types as strings, "RectTransform" and "Image", so the
    // types have to be registered before a cell is instantiated.
    ui::RegisterComponentTypes();
    object = ui::CreateUIObject("Bar");
    object->SetActive(false);
    // Has to be the first child: the shake test reads the scale of child 0.
    ui::CreateUIObject("Body", object->GetTransform());
    bar = object->AddComponent<UIPhysicalPower>();
    bar->physicalPowerContentTran = Container("Cells");
    bar->physicalBGPowerContentTran = Container("Backs");
    // Something for the bar to clear when it wakes, like a cell left in the template.
    ui::CreateUIObject("Leftover", bar->physicalPowerContentTran->GetTransform());
    bar->physicalPowerPrefab = Template("Cell");
    bar->physicalPowerBGPrefab = Template("Back");
    bar->physicalPowerCellColor = {1, 0.5f, 0, 1};
    object->SetActive(true);
  }
  ui::RectTransform* Container(const char* name) {
    auto* rect = dynamic_cast<ui::RectTransform*>(ui::CreateUIObject(name, object->GetTransform())->GetTransform());
    // The width of 500 and the spacing of 5 are the figures behind the expected cell size of 96
    // further down.
    rect->SetSizeDelta({500, 20});
    rect->GetGameObject()->AddComponent<ui::GridLayoutGroup>()->SetSpacing({5, 0});
    return rect;
  }
  static std::shared_ptr<engine::Prefab> Template(const char* name) {
    engine::PrefabNode node;
    node.name = name;
    node.transformType = "RectTransform";
    // The Image is what Cell() hands out, and its fill amount and colour are what the tests read.
    node.components.push_back({"Image", {}});
    return std::make_shared<engine::Prefab>(name, node);
  }
  std::vector<float> Fills() const {
    std::vector<float> fills;
    for (int i = 0; i < bar->CellCount(); ++i) fills.push_back(bar->Cell(i)->FillAmount());
    return fills;
  }
  // The objects belong to the engine's scene. The fixture keeps plain pointers, which dangle once
  // a test destroys the bar.
  GameObject* object = nullptr;
  UIPhysicalPower* bar = nullptr;
};

TEST_F(StaminaBarTest, BuildsACellPerStaminaAndFillsUpToTheValue) {
  EXPECT_EQ(bar->CellCount(), 0);  // the template's leftovers go at creation
  EXPECT_FLOAT_EQ(bar->L, 500.0f);
  struct Case {
    float value, maxValue;
    std::vector<float> fills;
  };
  // Cell i is filled with value - i, limited to 0..1, so 3.5 gives three full cells, one half and
  // one empty. The cell count is the maximum rounded up: 4.2 makes five cells, and a value at the
  // maximum fills the fifth completely rather than to 0.2.
  const Case cases[] = {
      {3.5f, 5, {1, 1, 1, 0.5f, 0}}, {3, 5, {1, 1, 1, 0, 0}}, {5, 5, {1, 1, 1, 1, 1}}, {0, 5, {0, 0, 0, 0, 0}},
      {0.25f, 4.2f, {0.25f, 0, 0, 0, 0}}, {4.2f, 4.2f, {1, 1, 1, 1, 1}},
      // Out of range: above the maximum is full, below 0 empty, no maximum no cells.
      {9, 3, {1, 1, 1}}, {-2, 3, {0, 0, 0}}, {std::nanf(""), 2, {0, 0}}, {1, 0, {}}, {1, -4, {}},
  };
  // One bar runs through the whole table, so the cells also have to shrink from 5 to 3, 2 and 0.
  // The call after the loop makes it grow from none to 5 again.
  for (const Case& c : cases) {
    bar->SetPhysicalPower(c.value, c.maxValue);
    EXPECT_EQ(Fills(), c.fills) << c.value << " of " << c.maxValue;
  }
  bar->SetPhysicalPower(3.5f, 5);
  EXPECT_FLOAT_EQ(bar->physicalPowerGrid->CellSize().x, 96.0f);  // (500 - 4 x 5) / 5
  EXPECT_FLOAT_EQ(bar->physicalPowerBGGrid->CellSize().x, 96.0f);
  EXPECT_EQ(bar->physicalBGPowerContentTran->ChildCount(), 5);
  EXPECT_EQ(bar->Cell(4)->GetColor(), (engine::Color{1, 0.5f, 0, 1}));
  // The same pointer after a new value proves that the cells were refilled, not rebuilt. It would
  // dangle after a change of the cell count.
  const ui::Image* kept = bar->Cell(0);
  bar->SetPhysicalPower(1, 5);  // same count: the cells stay
  EXPECT_EQ(bar->Cell(0), kept);

  bar->physicalPowerCellExpress = 0;  // unusable: nothing changes
  bar->SetPhysicalPower(1, 2);
  EXPECT_EQ(bar->CellCount(), 5);
  // The count is the maximum divided by this field, 5 / 0.001 = 5000, and is cut to kMaxCells.
  bar->physicalPowerCellExpress = 0.001f;  // would need 5000 cells
  bar->SetPhysicalPower(1, 5);
  EXPECT_EQ(bar->CellCount(), UIPhysicalPower::kMaxCells);
}

TEST_F(StaminaBarTest, ShakesOneAtATimeAndShowsItsPlayer) {
  bar->m_Myimg = ui::CreateUIObject("Mine", object->GetTransform())->AddComponent<ui::Image>();
  bar->SetMyImg(false);
  EXPECT_FALSE(bar->m_Myimg->GetGameObject()->ActiveSelf());
  bar->PlayShake();
  // Kept to follow the first shake after the second call, when m_Tweener may hold another handle.
  const tween::Tween first = bar->m_Tweener;
  bar->PlayShake();
  // The shake is under way at 0.2 s. At 0.7 s it must be over with the scale back at exactly one,
  // which a second shake started from a distorted scale would spoil.
  Seconds(0.2f);
  EXPECT_NE(object->GetTransform()->GetChild(0)->LocalScale(), engine::Vector3::One());
  Seconds(0.5f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(object->GetTransform()->GetChild(0)->LocalScale(), engine::Vector3::One());
  bar->PlayShake();
  EXPECT_TRUE(bar->m_Tweener.IsActive());
  // Destroyed in mid-shake, then stepped, so the tween update also runs with its target gone.
  engine::Object::Destroy(object);
  Seconds(0.1f);
}

TEST_F(HudTest, CountdownTellsTheScriptsEverySecondAndRestartingStopsTheOldOne) {
  // Collects each text the countdown sends. `ends` counts the calls of the end callback, which is
  // defined later.
  ASSERT_EQ(scripts.Run("texts = {} ends = 0 UIFightCtrl = {SetTimerInfo = function(t) texts[#texts + 1] = t end}"), "");
  GameObject* object = GameObject::Create("Countdown");
  auto* countdown = object->AddComponent<UI_Time>();
  countdown->PauseTimer();  // nothing before a start
  EXPECT_FALSE(countdown->GetTimerState());

  // A duration of 0 on a fresh component falls back to 30 s. The first text goes out at once, then
  // one each second, so 2.2 s yields three.
  countdown->StartTimer(0, 0, {});
  Seconds(2.2f);
  EXPECT_EQ(Recorded("texts"), "00:30|00:29|00:28");
  EXPECT_TRUE(countdown->GetTimerState());

  ASSERT_EQ(scripts.Run("texts = {} function onEnd() ends = ends + 1 end"), "");
  // Started while the first countdown still runs. If the old one survived, its 00:27 and later
  // texts would mix into the list.
  countdown->StartTimer(2, 3, *Corvane::LuaManager::lua->Globals().Get<::lua::LuaFunction>("onEnd"));
  EXPECT_EQ(countdown->m_criticaltime, 3);
  Seconds(3.1f);
  EXPECT_EQ(Recorded("texts"), "00:02|00:01|00:00");  // the first countdown said nothing more
  EXPECT_EQ(scripts.Run("return ends"), "1");
  int timers = 0;
  // Counts the timer objects among the scene roots: two starts have to leave one behind, not two.
  for (const GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (root->GetName() == UI_Time::kTimerName) ++timers;
  EXPECT_EQ(timers, 1);

  ASSERT_EQ(scripts.Run("texts = {}"), "");
  // A duration of 0 now repeats the last one given, 2 s, instead of the 30 s default. Stopping
  // right away leaves just the text sent by the start.
  countdown->StartTimer(0, 0, {});
  countdown->StopTimer();
  Seconds(1.1f);
  EXPECT_EQ(Recorded("texts"), "00:02");
  EXPECT_FALSE(countdown->GetTimerState());
  // Sends 00:05 at once. The object is then destroyed, and nothing more may arrive in the next two
  // seconds.
  countdown->StartTimer(5, 0, {});
  engine::Object::Destroy(object);  // its countdown goes with it
  Seconds(2.0f);
  EXPECT_EQ(Recorded("texts"), "00:02|00:05");
}

class TipTest : public HudTest {
 protected:
  TipTest() {
    // The tip's delayed hiding runs through this manager, whose pending count is checked later, so
    // it is registered before a tip wakes.
    Corvane::AppFacade::Instance().AddManager<Corvane::InvokeManager>(Corvane::ManagerName::Invoke);
    // Each stub prefixes the object's name, so the record tells which of the two script tables got
    // the call back.
    EXPECT_EQ(scripts.Run("ended = {} "
                          "UITipTextCtrl = {NativeCallBack = function(o) ended[#ended + 1] = 'tip ' .. o.name end} "
                          "UILogin_PhonePanel = {NativeCallBack = function(o) ended[#ended + 1] = 'login ' .. o.name end}"),
              "");
    object = ui::CreateUIObject("Tip");
    object->SetActive(false);
    tip = object->AddComponent<TipTextPrefab>();
    tip->m_TipText = ui::CreateUIObject("Text", object->GetTransform())->AddComponent<ui::Text>();
    tip->m_Bg = ui::CreateUIObject("Bg", object->GetTransform())->AddComponent<ui::Image>();
    // The order matters, since an effect selects its object by index: ChanQiuDaoDi shows objs[1]
    // and ChuanQiuJieQiuTip objs[4].
    for (const char* name : {"BaiBu", "ChanQiu", "LiangQiang", "LanJie", "JieQiu"})
      tip->objs.push_back(GameObject::Create(name, object->GetTransform()));
    path = object->AddComponent<tween::TweenPath>();
    path->wps = {{0, 60, 0}};
    tip->m_tweenPath = path;
    // Copied to the path when the tip wakes. The object stays inactive at the end of this
    // constructor so that a test can still change fields, as the fade test does.
    tip->m_Duration = 0.5f;
    tip->m_LoopCount = 1;
  }
  GameObject* object = nullptr;
  TipTextPrefab* tip = nullptr;
  tween::TweenPath* path = nullptr;
};

TEST_F(TipTest, EffectsHideThemselvesExceptThePassCatchTip) {
  object->SetActive(true);
  EXPECT_EQ(tip->m_Effecs.size(), 5U);
  tip->ShowEffect(FightTipEffect::ChuanQiuJieQiuTip, true);
  tip->ShowEffect(FightTipEffect::ChanQiuDaoDi, true);
  auto* rect = dynamic_cast<ui::RectTransform*>(object->GetTransform());
  EXPECT_EQ(rect->AnchoredPosition(), TipTextPrefab::kEffectPosition);
  // The two checks at 1.4 s and 1.6 s bracket the moment the effect hides itself. The tip returns
  // to its rest position then, although objs[4] is still showing.
  Seconds(1.4f);
  EXPECT_TRUE(tip->objs[1]->ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(tip->objs[1]->ActiveSelf());
  EXPECT_TRUE(tip->objs[4]->ActiveSelf());
  EXPECT_EQ(rect->AnchoredPosition(), TipTextPrefab::kRestPosition);
  tip->ShowEffect(static_cast<FightTipEffect>(9), true);  // no such effect: only the position

  tip->ShowEffect(FightTipEffect::BaiBuChuanYang, true);
  engine::Object::Destroy(object);  // recycled before its effect ends
  Seconds(2.0f);
  // Stepping past the effect's end after the destruction has to leave no call queued for an object
  // that is gone.
  EXPECT_EQ(Corvane::InvokeManager::Instance()->PendingCount(), 0U);
}

TEST_F(TipTest, TheEndOfItsPathHandsTheTipBackAndFadeAndCloseClearIt) {
  // Set before the tip wakes, and shorter than the path's 0.5 s, so 0.7 s covers both the fade and
  // the end of the path.
  tip->m_FadeDuration = 0.3f;
  object->SetActive(true);
  EXPECT_FLOAT_EQ(path->duration, 0.5f);
  tip->SetTipText("Nice pass");
  tip->SetDoFade();
  Seconds(0.7f);
  EXPECT_EQ(Recorded("ended"), "tip Tip");
  EXPECT_FLOAT_EQ(tip->m_TipText->GetColor().a, 0.0f);
  EXPECT_FLOAT_EQ(tip->m_Bg->GetColor().a, 0.0f);
  // Type 1 sends the end callback to the login panel instead of the tip control. OnEndCallBack is
  // called directly here, as the path has already finished.
  tip->SetUIType(1);
  tip->OnEndCallBack();
  EXPECT_EQ(Recorded("ended"), "tip Tip|login Tip");
  // Turned on by hand so that CloseEffect has an object to hide as well as a text to clear.
  tip->objs[2]->SetActive(true);
  tip->CloseEffect();
  EXPECT_EQ(tip->m_TipText->GetText(), "");
  EXPECT_FALSE(tip->objs[2]->ActiveSelf());
}

TEST_F(HudTest, AwardsPopUpHalfASecondApart) {
  GameObject* object = GameObject::Create("Score");
  auto* score = object->AddComponent<UI_Score>();
  score->m_score = GameObject::Create("Value", object->GetTransform())->AddComponent<ui::Text>();
  score->m_awarded1 = GameObject::Create("Award1", object->GetTransform())->AddComponent<ui::Text>();
  score->m_awarded2 = GameObject::Create("Award2", object->GetTransform())->AddComponent<ui::Text>();
  score->ShowScore(12, 3, 4);
  EXPECT_EQ(score->m_score->GetText(), "12");
  EXPECT_FALSE(score->m_awarded1->GetGameObject()->ActiveSelf());
  // The score is written at once, the awards follow at half-second intervals: past 0.5 s the first
  // is up and the second still hidden, and a further half second brings the second.
  Seconds(0.55f);
  EXPECT_EQ(score->m_awarded1->GetText(), "+3");
  EXPECT_TRUE(score->m_awarded1->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(score->m_awarded2->GetGameObject()->ActiveSelf());
  Seconds(0.5f);
  EXPECT_EQ(score->m_awarded2->GetText(), "+4");
  EXPECT_TRUE(score->m_awarded2->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Match
