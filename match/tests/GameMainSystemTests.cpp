// The court's scene system: the scene it remembers, the configuration and gravity of its first
// frame, the offline scene the presentation reads, and the court match the scripts start and quit.
#include "match/GameMainSystem.h"

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/storage/DataManager.h"
#include "match/MatchTypes.h"
#include "match/config/DefaultMatchConfig.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "match/testing/MatchFixture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/tests/TestSupport.h"
#include "presentation/cameras/CameraSmoothFollow.h"

namespace Match::testing {
namespace {

using engine::testing_support::LogCapture;

class GameMainSystemTest : public MatchFixture {
 protected:
  GameMainSystemTest() { RegisterMatchTypes(); }
  GameMainSystem* Court() {
    return engine::GameObject::Create("GameMainSystem")->AddComponent<GameMainSystem>();
  }
};

TEST_F(GameMainSystemTest, RemembersThePlayersSceneOrTheFirstCourt) {
  EXPECT_EQ(Court()->m_SceneName, "Court01_CD") << "no store: the first court";
  auto* data = Corvane::AppFacade::Instance().AddManager<Corvane::DataManager>(Corvane::ManagerName::Data);
  data->SetID("77");
  data->SaveStrDate(GameMainSystem::kSceneNameKey, "Court02_CD", false);
  GameMainSystem* court = Court();
  EXPECT_EQ(court->m_SceneName, "Court02_CD");
  EXPECT_EQ(court->m_GameModel, FightType::NormalGame);
  EXPECT_EQ(Run("return LuaHelper.GetGameMainSystem().m_SceneName"), "Court02_CD");
  data->SaveStrDate(GameMainSystem::kSceneNameKey, "", false);
}

TEST_F(GameMainSystemTest, ItsFirstFrameLoadsTheConfigurationSetsGravityAndGivesTheCameraItsLimits) {
  {
    LogCapture log;
    GameMainSystem* bare = Court();
    engine.Step(kFrame);
    EXPECT_FALSE(bare->GameGlobalConfig);
    EXPECT_EQ(bare->CameraLimits(), nullptr);
    EXPECT_NE(log.Text().find("未找到对象：GameConfig"), std::string::npos) << log.Text();
  }
  ASSERT_TRUE(AddDefaultMatchConfig());
  GameMainSystem* court = Court();
  EXPECT_EQ(GameMainSystem::Instance(), court) << "the last created";
  engine::Physics::SetGravity({0, -9.81f, 0});
  engine.Step(kFrame);
  ASSERT_TRUE(court->GameGlobalConfig);
  EXPECT_EQ(engine::Physics::Gravity(), (engine::Vector3{0, -30, 0}));
  ASSERT_EQ(Presentation::MatchSceneLink::Offline(), court);
  const Presentation::CameraLimitConfig* limits = court->CameraLimits();
  ASSERT_NE(limits, nullptr);
  EXPECT_EQ(limits->CameraLimitNormalMinX, 70);
  EXPECT_EQ(limits->CameraLimitRightMaxZ, -142);
  court->GameGlobalConfig->m_GlobalMass = 12;
  Run("LuaHelper.GetGameMainSystem():Start()");
  EXPECT_EQ(engine::Physics::Gravity(), (engine::Vector3{0, -12, 0}))
      << "the scripts run the first-frame step again";
}

TEST_F(GameMainSystemTest, TheScriptsStartAndQuitTheCourtMatch) {
  ASSERT_TRUE(AddDefaultMatchConfig());
  GameMainSystem* court = Court();
  engine.Step(kFrame);
  auto* rig = engine::GameObject::Create("rig");
  auto* follow = rig->AddComponent<Presentation::CameraSmoothFollow>();
  follow->isEnable = false;
  court->cameraSmoothFollow = follow;
  auto* ball = engine::GameObject::Create("ball");
  court->footBall = ball->AddComponent<FootBallControllerComponent>();

  EXPECT_EQ(
      Run("local s = LuaHelper.GetGameMainSystem() s:StartGame(FightType.OneVSOne) return s.m_GameModel"),
      "2");
  EXPECT_TRUE(follow->isEnable);
  EXPECT_EQ(ball->GetTransform()->Position(), court->GameGlobalConfig->FootBallPosInGame);
  EXPECT_NEAR(ball->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
  ball->GetTransform()->SetPosition({0, 0, 0});
  court->m_CurState = true;
  Run("GameMainSystem.Instance:StartGameAction()");
  EXPECT_FALSE(court->m_CurState);
  EXPECT_EQ(ball->GetTransform()->Position(), court->GameGlobalConfig->FootBallPosInGame);

  (void)TakeCalls();
  Run("GameMainSystem.Instance:ExecuteFunc()");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"UIFightCtrl.CallNative()"});
  LogCapture log;
  Run("GameMainSystem.Instance:QuitGameFunc()");
  EXPECT_NE(log.Text().find("退出游戏调用"), std::string::npos);
  EXPECT_EQ(Run("return LuaHelper.GetBattleMainSystem() == BattleMainSystem.Instance"), "true");
}

}  // namespace
}  // namespace Match::testing
