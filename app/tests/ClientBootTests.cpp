/*
 * Boots the client inside the test process and checks what can be reached afterwards from C++ and
 * from the scripts. The tests build an Engine, then an AppFacade, and then call BootClient, in
 * that order. Results are read through process-wide state such as AppConst, AppFacade::Instance()
 * and LuaManager::lua, so values left by one boot can be seen by the next. Script bindings are
 * tested with short Lua chunks that return their findings as values, and frames pass only when a
 * test calls engine.Step.
 */
#include "app/ClientBoot.h"

#include <gtest/gtest.h>

#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/startup/Managers.h"
#include "match/config/FootballerConfig.h"
#include "match/config/GameConfig.h"
#include "match/config/MatchConfigTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/FakeStoreSdk.h"
#include "framework/facade/SceneName.h"
#include "framework/lua/LuaManager.h"
#include "framework/network/SimConnection.h"
#include "match/BattleMainSystem.h"
#include "match/controls/FightCtrl.h"
#include "match/controls/LocalInput.h"
#include "match/controls/MatchScreen.h"
#include "match/controls/RoleCheckManager.h"
#include "platform/engine/GameObject.h"

namespace {

TEST(ClientBoot, BootsWithTheEmbeddedOrTheGivenConfiguration) {
  struct Case {
    std::optional<std::string> text;
    int frameRate;
    bool updateMode;
  };
  // The order of the cases adds to the check: the first leaves UpdateMode false and the other two
  // expect true, so a value carried over from the boot before would fail. The second text names
  // only the frame rate, so everything else must come from the defaults.
  for (const Case& c :
       {Case{app::DefaultConfigText(), 30, false},
        Case{std::string("[Config]\nGameFrameRate=50\n"), 50, true}, Case{std::nullopt, 30, true}}) {
    engine::Engine engine;
    Corvane::AppFacade commands;  // one boot per process normally; register the start-up commands again
    // No case expects -1, so a frame rate that matches below was set by this boot and not by the
    // one before.
    Corvane::AppConst::GameFrameRate = -1;
    app::BootClient(c.text);
    EXPECT_EQ(Corvane::AppConst::GameFrameRate, c.frameRate);
    EXPECT_EQ(Corvane::AppConst::UpdateMode, c.updateMode);
    EXPECT_EQ(Corvane::AppConst::WebUrl, "http://127.0.0.1:10000/android/");
    auto& facade = Corvane::AppFacade::Instance();
    EXPECT_NE(facade.GetManager<Corvane::LuaManager>(Corvane::ManagerName::Lua), nullptr);
    EXPECT_NE(facade.GetManager<Corvane::GameManager>(Corvane::ManagerName::Game), nullptr);
    // The boot's script state binds the libraries above the framework too.
    const ::lua::CallResult seen = Corvane::LuaManager::lua->DoString(
        "return CameraSmoothFollow ~= nil and RongJie ~= nil and FixedNumber.New(2):GetValue() == 131072 and "
        "SyncRoleFSMMgrFactory ~= nil and FootBallControllerComponent ~= nil and "
        "(FixedNumber.New(1) + 1):GetValue() == 131072 and SyncJoystick ~= nil and FightLongTouch ~= nil");
    // The fixed-point numbers have 65536 steps to a unit: New(2) is 2 * 65536 = 131072. New(1) + 1
    // must give the same, which shows that a plain number is added as whole units and not as raw
    // steps. Success is asserted first because the result is read next.
    ASSERT_TRUE(seen.ok) << seen.error;
    EXPECT_EQ(seen.values.at(0).ToText(), "true");
    // The match client's classes are bound after the framework's.
    const ::lua::CallResult bound =
        Corvane::LuaManager::lua->DoString("return QFSMAnimatorEnum.HoldBallWalk, FSMAnimatorManagerRoleBase ~= nil");
    ASSERT_TRUE(bound.ok) << bound.error;
    // Both results are joined into one text, so a failure shows the enumerator's number and the
    // class check together.
    EXPECT_EQ(bound.values[0].ToText() + " " + bound.values[1].ToText(), "4 true");
    // The default match's configuration is among the built-in resources.
    const auto footballer = Match::LoadMatchConfig<Match::FootballerConfig>("FootballerConfig");
    // Asserted, not just expected, since the next line follows the pointer.
    ASSERT_NE(footballer, nullptr);
    EXPECT_EQ(footballer->siteScope->HalfGround, 18);
    EXPECT_NE(Match::LoadMatchConfig<Match::GameConfig>("GameConfig"), nullptr);
    // The lobby's classes are in the script state and its components in the template types.
    EXPECT_EQ(Corvane::LuaManager::lua->DoString("return Shop_itemPrefab ~= nil and CenterOnChild ~= nil").values.at(0).ToText(),
              "true");
    // This looks the component up by name in the engine's registry, apart from the script state
    // checked just above.
    EXPECT_NE(engine::ComponentTypes::Find("EmailPrefab"), nullptr);
    engine.Step(1.0F / 30);
    // This engine has no device folders: the boot stops at once and says so in the loading view.
    EXPECT_EQ(app::CurrentBootStatus().state, app::BootState::Failed);
    EXPECT_EQ(app::CurrentBootStatus().message, Corvane::GameManager::kFailedText);
    EXPECT_TRUE(engine.QuitRequested());
  }
}

TEST(ClientBoot, TheMainLoopDeliversTheStoreSdkCompletions) {
  // Declared before the engine and so destroyed after it, because store::SetCurrent is given its
  // address and the engine's steps deliver its completions.
  store::FakeStoreSdk sdk;
  sdk.currentUser = store::FakeStoreSdk::MakeUser("object-1", "nick", "dummy-access-token");
  store::SetCurrent(&sdk);
  engine::Engine engine;
  Corvane::AppFacade commands;
  app::BootClient(app::DefaultConfigText());
  std::optional<std::string> seen;
  store::Current().GetCurrentUser(
      [&](std::optional<store::StoreUser> user) { seen = user ? user->objectId : ""; });
  // An unset `seen` means that the callback has not run, while an empty text would mean that it
  // ran without a user. The two must not be mixed up here.
  EXPECT_FALSE(seen) << "never inside the call";
  // One step is all the completion may need; the check below allows no second frame.
  engine.Step(1.0F / 30);
  EXPECT_EQ(seen, "object-1");
  // The sdk is a local, so its address must not stay behind as the current store for later tests.
  store::SetCurrent(nullptr);
}

TEST(ClientBoot, ACourtSceneIsABattleSceneTheScriptsReach) {
  engine::Engine engine;
  Corvane::AppFacade commands;
  app::BootClient(app::DefaultConfigText());
  // The connection exists before any court is loaded, and it starts on the connect screen.
  ASSERT_NE(Corvane::SimConnection::Instance(), nullptr);
  EXPECT_EQ(Corvane::SimConnection::Instance()->Screens()->Screen(), simfw::relay::ConnectionScreen::kConnect);
  ASSERT_TRUE(engine::SceneManager::LoadScene(Corvane::SceneName::Court01));
  ASSERT_NE(Match::BattleMainSystem::Instance(), nullptr);
  const ::lua::CallResult r = Corvane::LuaManager::lua->DoString(
      "local hub = BattleMainSystem.Instance "
      "return hub.IsFirstHalf and LocalDataManager.instance ~= nil and LocalModelManager.instance ~= nil "
      "and LuaHelper.GetBattleMainSystem() == hub and LuaHelper.GetGameMainSystem() ~= nil "
      "and hub.FootballerConfig ~= nil and hub.footBallDoorFrameConfig ~= nil "
      "and hub.battleRolePosConfig ~= nil and hub.syncNetConfig ~= nil "
      "and hub.m_SelectCameraPro ~= nil and hub.m_MainCityCameraPro ~= nil");
  ASSERT_TRUE(r.ok) << r.error;
  // The chunk is one chain of `and`, so a missing piece gives a result other than true without
  // saying which one it was; a script error is caught by the assertion before.
  EXPECT_EQ(r.values.at(0).ToText(), "true");
  // The local player's screen: the panel that answers the polls, the HUD with its services, the
  // aiming markers and the shot area.
  const Match::FightCtrl* panel = Match::FightCtrl::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->GetGameObject()->GetComponent<Match::LocalInput>(), nullptr);
  // The cast asks for the battle's own kind of services, so it fails both when none are installed
  // and when another kind is.
  EXPECT_NE(dynamic_cast<Match::BattleHudServices*>(Match::HudServices::Current()), nullptr);
  // ShootReach is asked without the panel, yet must give the panel's own limit, so the two cannot
  // drift apart.
  EXPECT_EQ(Match::HudServices::ShootReach(), panel->ShootJoy->maxShootBallDis);
  EXPECT_NE(engine::GameObject::Find("MatchHud"), nullptr);
  const engine::GameObject* markers = engine::GameObject::Find("AimingMarkers");
  ASSERT_NE(markers, nullptr);
  EXPECT_NE(markers->GetComponentInChildren<Match::RoleCheckManager>(), nullptr);
  // Loading another scene has to clear the hub, the panel and the HUD services, or their static
  // accessors would lead to objects of the old scene. `panel` and `markers` must not be used past
  // this line.
  ASSERT_TRUE(engine::SceneManager::LoadScene(Corvane::SceneName::MainGame));
  EXPECT_EQ(Match::BattleMainSystem::Instance(), nullptr);
  EXPECT_EQ(Match::FightCtrl::Instance(), nullptr);
  EXPECT_EQ(Match::HudServices::Current(), nullptr);
  EXPECT_NE(Corvane::SimConnection::Instance(), nullptr) << "the connection outlives the scene";
}

}  // namespace
