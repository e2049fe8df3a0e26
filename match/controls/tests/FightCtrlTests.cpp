// The fight panel with the match flow: which controls show, the fading while the shoot pad is
// dragged, what it tells the scripts, and the panel's classes as scripts see them.
#include <gtest/gtest.h>


#include "framework/lua/LuaManager.h"
#include "lobby/widgets/UIButton.h"
#include "match/BattleMainSystem.h"
#include "match/controls/ControlsBinding.h"
#include "match/controls/FightCtrlCustomCallBacks.h"
#include "match/controls/FightPlayerInfoPrefab.h"
#include "match/controls/OnClickDown.h"
#include "match/controls/tests/ControlsFixture.h"
#include "match/testing/MatchViewHarness.h"
#include "platform/lua/NativeObject.h"
#include "platform/simfw/session/SimEventBus.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "sim/io/Events.h"

namespace Match {
namespace {

using testing::ControlsFixture;
using testing::kLocalPlayerId;

constexpr const char* kPanelScripts = R"(
  got = {}
  local function note(s) got[#got + 1] = s end
  function seen() local s = table.concat(got, ",") got = {} return s end
  UIFightPanel = {
    SetGameTime = function(t) note("time " .. t) end,
    SetScore = function(team, score) note("score " .. team .. " " .. score) end,
  }
  UITipTextCtrl = {CreateTip = function(text) note("tip " .. text) end}
  UILogin_PhoneCtrl = {Move = function(parent) note("move " .. parent.gameObject.name) end}
)";

// The panel in a running match of two sessions (slot 0 is this client's), with the battle hub.
class FightPanel : public ControlsFixture {
 protected:
  // ControlsFixture is constructed first, so the panel exists and has run a frame before the match
  // and the hub are created. The tests here advance engine frames with Frame() and not the match,
  // so simulation events reach the panel only where a test publishes them with Deliver.
  FightPanel() : match({.redPlayers = 1, .bluePlayers = 1, .input = {}, .views = false}) {
    hub = engine::GameObject::Create("BattleMainSystem")->AddComponent<BattleMainSystem>();
    BindControlsScriptClasses(*Corvane::LuaManager::lua);  // the client's step after the match's
    EXPECT_EQ(scripts.Run(kPanelScripts), "");
    // The base fixture does not record this event, so it gets a listener of its own. The pair
    // (this, nullptr) identifies it, apart from the base's (this, &kIds[0]), and the destructor
    // passes the same pair with an empty function to remove it.
    for (std::uint16_t id : {Corvane::DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine}) {
      Corvane::GameDispatcher::Instance().AddEventListener(
          id, Corvane::GameDispatcher::OnActionHander(this, nullptr, [this](const std::any& p) {
            // A payload of another type is skipped. The bool prints as a digit, so hiding the line
            // of player 1001 is recorded as "0 1001".
            if (const auto* r = std::any_cast<ShowOrHideGiveMeBallLine>(&p))
              giveMeBallLines.push_back(std::to_string(r->show) + " " + std::to_string(r->playerId));
          }));
    }
  }
  // The handler captures `this` and the dispatcher is a singleton, so the listener must go before
  // the fixture does; a later event would otherwise write into a destroyed vector.
  ~FightPanel() override {
    Corvane::GameDispatcher::Instance().RemoveEventListener(Corvane::DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine,
                                                            Corvane::GameDispatcher::OnActionHander(this, nullptr, {}));
  }
  // Which of move, shoot, run, track, trip show ("11110").
  std::string Shown() const {
    // Reads each control's own active flag and not its parents', so a control switched while the
    // panel object is inactive still changes its digit.
    std::string s;
    // The casts give the five pointers one common type, which the braced list needs; their order
    // fixes the order of the digits.
    for (const engine::Component* c : {static_cast<engine::Component*>(panel->MoveJoy.Get()),
                                       static_cast<engine::Component*>(panel->ShootJoy.Get()),
                                       static_cast<engine::Component*>(panel->RunBtn.Get()),
                                       static_cast<engine::Component*>(panel->TrackBallBtn.Get()),
                                       static_cast<engine::Component*>(panel->TripBallBtn.Get())})
      s += c->GetGameObject()->ActiveSelf() ? '1' : '0';
    return s;
  }
  // A button has two faded children, one an image and the other a text; whichever type the child
  // lacks decides which colour is read. A child with neither would dereference null.
  static float Alpha(const engine::Component& button, int child) {
    const engine::GameObject* go = button.GetTransform()->GetChild(child)->GetGameObject();
    if (const auto* image = go->GetComponent<ui::Image>()) return image->GetColor().a;
    return go->GetComponent<ui::Text>()->GetColor().a;
  }
  static void SetAlpha(const engine::Component& button, float a) {
    for (int i = 0; i < 2; ++i) {
      auto* g = button.GetTransform()->GetChild(i)->GetGameObject()->GetComponent<ui::Graphic>();
      engine::Color c = g->GetColor();
      c.a = a;
      g->SetColor(c);
    }
  }

  // Members are built in this order and destroyed in reverse, so the script host is there before
  // the match starts and outlasts it.
  Testing::ScriptHost scripts;
  Testing::ViewMatch match;
  BattleMainSystem* hub = nullptr;
  std::vector<std::string> giveMeBallLines;
};

// Walks one panel through a whole sequence, so each expected string depends on the steps before
// it. IsOpenBall on the hub stands for running play: the panel reads it in its frame update and
// when asked to show the controls.
TEST_F(FightPanel, ControlsFollowKickOffGoalsAndTheSimulationsButtonSwap) {
  const auto local = simfw::PlayerSlot::FromIndex(0);
  const auto other = simfw::PlayerSlot::FromIndex(1);
  EXPECT_EQ(FightCtrl::Instance(), panel);
  EXPECT_EQ(Shown(), "11110");
  panel->ShowOpUI(true);  // before the kick-off: nothing
  EXPECT_EQ(Shown(), "11110");

  Deliver<Sim::EventComeInGoal>([](auto& e) { e.teamFlag = 1; e.playerId = 1; });
  EXPECT_EQ(Shown(), "00000");
  // A frame with IsOpenBall still false brings nothing back after the goal.
  Frame();
  EXPECT_EQ(Shown(), "00000");
  hub->IsOpenBall = true;  // the kick-off
  Frame();
  // Track and trip stay hidden here: the frame update restores move, shoot and run, and the fourth
  // or fifth digit waits for the simulation's button event.
  EXPECT_EQ(Shown(), "11100");
  // The same event for the other slot is ignored. For the local slot it picks one of the pair:
  // true shows trip and hides track, false the reverse.
  Deliver<Sim::EventShowTripOrTrackBallButton>([&](auto& e) { e.playerRef = other; e.showTripBallButton = simfw::SimBool::From(true); });
  EXPECT_EQ(Shown(), "11100");
  Deliver<Sim::EventShowTripOrTrackBallButton>([&](auto& e) { e.playerRef = local; e.showTripBallButton = simfw::SimBool::From(true); });
  EXPECT_EQ(Shown(), "11101");
  Deliver<Sim::EventShowTripOrTrackBallButton>([&](auto& e) { e.playerRef = local; e.showTripBallButton = simfw::SimBool::From(false); });
  EXPECT_EQ(Shown(), "11110");

  // 10010: only the local player's own record.
  auto& bus = Corvane::GameDispatcher::Instance();
  // Four payloads that must change nothing: another player's id, a record with the same fields but
  // a different type, a bare bool, and no payload at all. std::any_cast matches the exact type, so
  // equal fields are not enough.
  bus.DisPath(Corvane::DisPatcherCommonClass::m_ShowOrHideOpUI, ShowOrHideOpUI{false, kLocalPlayerId + 1});
  bus.DisPath(Corvane::DisPatcherCommonClass::m_ShowOrHideOpUI, ShowOrHideGiveMeBallLine{false, kLocalPlayerId});
  bus.DisPath(Corvane::DisPatcherCommonClass::m_ShowOrHideOpUI, false);
  bus.DisPath(Corvane::DisPatcherCommonClass::m_ShowOrHideOpUI);
  EXPECT_EQ(Shown(), "11110");
  bus.DisPath(Corvane::DisPatcherCommonClass::m_ShowOrHideOpUI, ShowOrHideOpUI{false, kLocalPlayerId});
  EXPECT_EQ(Shown(), "00000");
  // While play runs the three main controls come back at the next frame, not the other two.
  Frame();
  EXPECT_EQ(Shown(), "11100");
  bus.DisPath(Corvane::DisPatcherCommonClass::m_ShowOrHideOpUI, ShowOrHideOpUI{true, kLocalPlayerId});
  EXPECT_EQ(Shown(), "11111");

  // The unary plus turns both lambdas into plain function pointers, giving the list a single
  // element type. The flags are read straight after the event, with no frame between, because the
  // frame update may bring the main controls back during play.
  for (const auto hide : {+[] { Deliver<Sim::EventHalfOver>([](auto&) {}); }, +[] { Deliver<Sim::EventGameOver>([](auto&) {}); }}) {
    panel->ShowOpUI(true);
    hide();
    EXPECT_EQ(Shown(), "00000");
  }
  // Disabled, the panel hears nothing.
  panel->GetGameObject()->SetActive(false);
  // Had the panel still been listening, this event would have set the last digit to 1.
  Deliver<Sim::EventShowTripOrTrackBallButton>([&](auto& e) { e.playerRef = local; e.showTripBallButton = simfw::SimBool::From(true); });
  EXPECT_EQ(Shown(), "00000");
}

// A fade multiplies the alpha of a button's two children by vacuityScale and a restore divides by
// it, capped at 1. No original alpha is remembered, so every fade needs exactly one restore: 1 x
// 0.3 = 0.3, then 0.3 / 0.3 = 1.
TEST_F(FightPanel, FadesTheOtherButtonsWhileTheShootPadIsDragged) {
  const engine::Component& run = *panel->RunBtn.Get();
  const engine::Component& give = *panel->GiveMeBallBtn.Get();
  DragTo(layout.shootPad, {layout.shootPad.x + 60, layout.shootPad.y});
  EXPECT_NEAR(Alpha(run, 0), 0.3f, 1e-6f);
  EXPECT_NEAR(Alpha(run, 1), 0.3f, 1e-6f);
  EXPECT_NEAR(Alpha(give, 0), 0.3f, 1e-6f);
  Release({layout.shootPad.x + 60, layout.shootPad.y});
  EXPECT_NEAR(Alpha(run, 0), 1.0f, 1e-6f);
  EXPECT_NEAR(Alpha(give, 1), 1.0f, 1e-6f);

  // Twice without a restore: 0.09; one restore: 0.3; a restore without a fade raises 0.5 to 1.
  panel->VacuityButton(panel->RunBtn.Get());
  panel->VacuityButton(panel->RunBtn.Get());
  EXPECT_NEAR(Alpha(run, 0), 0.09f, 1e-6f);
  panel->ResumeVacuityButton(panel->RunBtn.Get());
  EXPECT_NEAR(Alpha(run, 1), 0.3f, 1e-6f);
  // 0.5 / 0.3 is about 1.67, which the cap brings down to 1.
  SetAlpha(run, 0.5f);
  panel->ResumeVacuityButton(panel->RunBtn.Get());
  EXPECT_NEAR(Alpha(run, 0), 1.0f, 1e-6f);
  // A factor of zero would divide by zero: the restore gives full alpha.
  panel->vacuityScale = 0.0f;
  panel->VacuityButton(panel->RunBtn.Get());
  panel->ResumeVacuityButton(panel->RunBtn.Get());
  EXPECT_EQ(Alpha(run, 0), 1.0f);
  // vacuityScale is still 0, so taking the int as true would fade the button to 0; an alpha that
  // stays 1 shows it was dropped.
  Corvane::GameDispatcher::Instance().DisPath(Corvane::DisPatcherCommonClass::m_VacuityByShootJoyOnOtherOpUI, 1);
  EXPECT_EQ(Alpha(run, 0), 1.0f);  // not a bool: ignored
}

TEST_F(FightPanel, TellsTheScriptsTheClockTheScoreAndTheLocalPenaltyWarning) {
  // Raw values have 16 fraction bits, so this is 65 + 60000/65536, about 65.92 s. The expected
  // "01:05" shows that the clock drops the fraction; rounding would give "01:06".
  Deliver<Sim::EventGameTime>([](auto& e) { e.gameTime = simfw::SimFixed::FromRaw(65 * 65536 + 60000); });
  Deliver<Sim::EventScore>([](auto& e) { e.teamFlag = 2; e.score = 3; });
  Deliver<Sim::EventShowPenaltyZoneTimeOut>([](auto& e) { e.playerRef = simfw::PlayerSlot::FromIndex(1); e.time = simfw::SimFixed::FromInt(4); });
  // 2 + 32768/65536 = 2.5 s is announced as 3, not cut to 2 as the clock would do. The other
  // slot's 4 s warning before it must leave no tip.
  Deliver<Sim::EventShowPenaltyZoneTimeOut>([](auto& e) { e.playerRef = simfw::PlayerSlot::FromIndex(0); e.time = simfw::SimFixed::FromRaw(2 * 65536 + 32768); });
  EXPECT_EQ(scripts.Run("return seen()"), "time 01:05,score 2 3,tip 请在3秒内离开禁区范围");

  // A free ball during play hides the local player's give-me-ball line; a held one does not.
  Deliver<Sim::EventFootBallRight>([](auto& e) { e.teamFlag = 0; e.playerId = 0; });
  // The free ball just delivered came before play and must leave no record, so the single expected
  // entry can only come from the last event below.
  hub->IsOpenBall = true;
  Deliver<Sim::EventFootBallRight>([](auto& e) { e.teamFlag = 1; e.playerId = 1; });
  Deliver<Sim::EventFootBallRight>([](auto& e) { e.teamFlag = 0; e.playerId = 0; });
  EXPECT_EQ(giveMeBallLines, (std::vector<std::string>{"0 " + std::to_string(kLocalPlayerId)}));
}

TEST_F(FightPanel, ScriptsFillTheResultLineAndSeeThePanelsListener) {
  engine::GameObject* go = ui::CreateUIObject("Line");
  // The object stays inactive until every field the component uses is assigned, and is switched on
  // only then.
  go->SetActive(false);
  auto* line = go->AddComponent<FightPlayerInfoPrefab>();
  const auto text = [&](const char* name) { return ui::CreateUIObject(name, go->GetTransform())->AddComponent<ui::Text>(); };
  const auto image = [&](const char* name) { return ui::CreateUIObject(name, go->GetTransform())->AddComponent<ui::Image>(); };
  line->m_PlayerName = text("Name");
  line->m_jinqiuTime = text("Time");
  line->m_jinqiuDesc = text("Desc");
  line->m_img1 = image("Own");
  line->m_img2 = image("Enemy");
  line->m_img2->GetGameObject()->SetActive(false);
  line->m_BgTrans = dynamic_cast<ui::RectTransform*>(ui::CreateUIObject("Bg", go->GetTransform())->GetTransform());
  line->m_Trans = dynamic_cast<ui::RectTransform*>(go->GetTransform());
  go->SetActive(true);
  auto* listener = go->AddComponent<FightCtrlCustomCallBacks>();
  Corvane::LuaManager::lua->Globals().Set("line", ::lua::NativeObject::Borrow(line));
  Corvane::LuaManager::lua->Globals().Set("callbacks", ::lua::NativeObject::Borrow(listener));

  // Drives the setters as a script would, including the icon setter while no icon image is
  // assigned. Getting the returned text at all shows that no call raised an error. The own image
  // starts active and the enemy image inactive; the calls swap them.
  EXPECT_EQ(scripts.Run("line:SetPlayerName('<b>Kai</b>') line:SetJinqiuTimeInfo('12:30') "
                        "line:SetJinqiuDesc('header') line:SetPlayerIcon('') line:SetPlayerIcon('hero_3') "
                        "line:SetPlayerFrame('gold') line:SetEnemyMsg() callbacks:OnSimulateFinished() "
                        "return line.m_jinqiuTime.text .. '|' .. line.m_jinqiuDesc.text .. '|' .. "
                        "tostring(line.m_img1.gameObject.activeSelf) .. tostring(line.m_img2.gameObject.activeSelf)"),
            "12:30|header|falsetrue");
  EXPECT_EQ(line->m_PlayerName->GetText(), ui::RichText::Escape("<b>Kai</b>"));
  // Guards the check above, which would also pass if Escape returned its argument unchanged.
  EXPECT_NE(line->m_PlayerName->GetText(), "<b>Kai</b>");
  EXPECT_EQ(line->m_PlayerIcon.Get(), nullptr);  // no icon image: the sprite is dropped
  EXPECT_NEAR(line->m_BgTrans->LocalEulerAngles().y, 180.0f, 1e-3f);
  EXPECT_EQ(line->m_Trans->AnchoredPosition().x, 760.0f);
  // A script can assign the image field itself; the setter then works on that image, and its
  // sprite reads back as the name.
  EXPECT_EQ(scripts.Run("line.m_PlayerIcon = line.m_img1 line:SetPlayerIcon('hero_3') return line.m_PlayerIcon.sprite"),
            "hero_3");
  EXPECT_EQ(scripts.Run("return tostring(callbacks.enabled)"), "true");
}

TEST_F(FightPanel, OnClickDownHandsThePressToTheLoginScripts) {
  // The row hangs under the canvas that the base fixture built with the panel, found by name. The
  // script receives the parent of the pressed field, hence "PhoneRow" and not "Field".
  engine::GameObject* row = ui::CreateUIObject("PhoneRow", engine::GameObject::Find("FightPanelCanvas")->GetTransform());
  auto* rect = dynamic_cast<ui::RectTransform*>(ui::CreateUIObject("Field", row->GetTransform())->GetTransform());
  rect->SetSizeDelta({100, 100});
  rect->SetAnchoredPosition({0, 0});  // the middle of the screen, clear of the panel's controls
  rect->GetGameObject()->AddComponent<ui::Image>();
  rect->GetGameObject()->AddComponent<OnClickDown>();
  Press({960, 540});
  Release({960, 540});
  // One entry for a press and a release: only the press is handed on.
  EXPECT_EQ(scripts.Run("return seen()"), "move PhoneRow");
}

}  // namespace
}  // namespace Match
