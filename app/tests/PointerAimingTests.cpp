// The shot line of the headless client played from a pointer script: pointer -> shoot pad -> bus ->
// the local role's aiming markers, through a real match and the client's stage and fight panel.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/MatchStage.h"
#include "app/PointerControls.h"
#include "app/PointerScript.h"
#include "match/HeadlessBattleScene.h"
#include "match/LocalModelManager.h"
#include "match/controls/RoleCheckManager.h"
#include "match/hud/UICanvasShootBallTowardLine.h"
#include "platform/engine/GameObject.h"
#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimRunner.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/io/Input.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace {

using engine::Vector3;

// Shoot pad centre (1620, 300); its cancel image 200 left and 180 up of it.
constexpr const char* kAiming = R"(
2.00 down 0 1620 300
2.10 move 0 1620 340
2.20 move 0 1620 380
2.50 move 0 1620 600
2.80 move 0 1820 300
3.10 up 0 1820 300
4.00 down 0 1620 300
4.10 move 0 1520 400
4.20 move 0 1420 480
4.50 up 0 1420 480
5.00 down 0 1620 300
5.10 move 0 1620 400
5.20 move 0 1620 450
5.50 cancel 0 1620 450
)";

// Red players only: slot 0's input is the fight panel's, played by `script` and shown by the
// client's stage; the team-mates stand still.
class PointerAiming : public ::testing::Test, simfw::SimCallbackListener {
 protected:
  explicit PointerAiming(int redPlayers = 1, const char* script = kAiming) : redPlayers_(redPlayers) {
    const simfw::AssetTypes types = Sim::MatchData::MakeAssetTypes();
    EXPECT_TRUE(simfw::LoadAssets(Sim::MatchData::DefaultBytes(types), types, assets_));
    const simfw::SimSessionConfig config = Sim::MatchData::SessionConfig(redPlayers);
    relay_ = std::make_unique<simfw::LocalRelay>(
        simfw::LocalRelayConfig{.playerCount = redPlayers, .firstTick = config.rollbackWindow});
    for (int slot = 0; slot < redPlayers; ++slot) {
      games_.push_back(std::make_unique<simfw::SimGame>(config, Sim::MakeGameDefinition(config, assets_), *relay_,
                                                        std::vector<int>{slot}, 0));
      games_.back()->AddListener(this);
      if (slot > 0)
        games_.back()->Callbacks().Subscribe(
            this, [](simfw::InputPollCallback& poll) { poll.SetInput(Sim::Input{}, simfw::kInputRepeatable); });
    }
    runner_ = std::make_unique<simfw::SimRunner>(Local());
    pointers_ = std::make_unique<app::PointerScriptPlayer>(Local(), *app::ParsePointerScript(script));
    stage_ = std::make_unique<app::MatchStage>(Local(), Match::IdentityOf(Sim::Bots::JoinDataForTeams(0, redPlayers)));
    app::BuildPointerControls(0, redPlayers);
    markers_ = engine::GameObject::Find("AimingMarkers");
    line_ = markers_->GetComponentInChildren<Match::UICanvasShootBallTowardLine>(true);
    for (auto& game : games_) game->Start();
  }
  ~PointerAiming() override {
    for (auto& game : games_) {
      game->RemoveListener(this);
      game->Callbacks().Unsubscribe(this);
      game->Stop();
    }
    stage_.reset();
  }
  void OnGameStart(simfw::SimGame& game) override {
    for (int slot : game.GetLocalPlayers()) game.SendPlayerData(slot, Sim::Bots::JoinDataForTeams(slot, redPlayers_));
  }

  simfw::SimGame& Local() { return *games_[0]; }
  void Until(double seconds) {
    while (Local().VerifiedFrame().ElapsedTime().ToDouble() < seconds)
      for (auto& game : games_) game->Step();
  }
  [[nodiscard]] bool Shown() const { return line_->IsEnable && line_->GetGameObject()->ActiveSelf(); }
  // From the pivot to the end marker, on the ground.
  [[nodiscard]] Vector3 Line() const {
    Vector3 d = line_->selfTargetTrans->Position() - line_->m_TranPoint->Position();
    d.y = 0;
    return d;
  }
  [[nodiscard]] engine::Transform* Model(int slot) const {
    const engine::GameObject* model =
        Match::LocalModelManager::instance()->GetModel(Sim::Bots::JoinDataForTeams(slot, redPlayers_).playerId);
    return model != nullptr ? model->GetTransform() : nullptr;
  }

  int redPlayers_;
  simfw::AssetDatabase assets_;
  std::unique_ptr<simfw::LocalRelay> relay_;
  std::vector<std::unique_ptr<simfw::SimGame>> games_;
  std::unique_ptr<simfw::SimRunner> runner_;
  std::unique_ptr<app::PointerScriptPlayer> pointers_;
  std::unique_ptr<app::MatchStage> stage_;
  engine::GameObject* markers_ = nullptr;
  Match::UICanvasShootBallTowardLine* line_ = nullptr;
};

TEST_F(PointerAiming, TheShotLineFollowsTheShootPadAndHidesOnReleaseAndCancel) {
  ASSERT_NE(line_, nullptr);
  Until(1.9);
  EXPECT_FALSE(Shown());

  // Red in the first half: pad up is the pitch's +z; the line starts on the local role and grows
  // with the drag.
  Until(2.4);
  ASSERT_TRUE(Shown());
  ASSERT_NE(Model(0), nullptr);
  EXPECT_LT(Vector3::Distance(line_->m_TranPoint->Position(), Model(0)->Position()), 0.01f);
  const Vector3 short_ = Line();
  EXPECT_NEAR(short_.Normalized().z, 1.0f, 1e-3f);
  Until(2.7);
  const Vector3 long_ = Line();
  EXPECT_NEAR(long_.Normalized().z, 1.0f, 1e-3f);
  EXPECT_GT(long_.Magnitude(), short_.Magnitude() + 1.0f);
  Until(3.0);  // turned with the pad: right is +x
  EXPECT_NEAR(Line().Normalized().x, 1.0f, 1e-3f);
  Until(3.3);
  EXPECT_FALSE(Shown()) << "released";

  Until(4.4);
  EXPECT_TRUE(Shown());
  Until(4.7);
  EXPECT_FALSE(Shown()) << "released over the cancel image";

  Until(5.4);
  EXPECT_TRUE(Shown());
  Until(5.7);
  EXPECT_FALSE(Shown()) << "the touch was cancelled";
}

}  // namespace

// A team-mate and the pad aimed at it: the shot area in front of the local role finds the mate's
// model by its collider and names it the pass target of the line.
class PointerPassTarget : public PointerAiming {
 protected:
  PointerPassTarget() : PointerAiming(2, "") {}
};

TEST_F(PointerPassTarget, TheShotAreaTurnedTowardAMateMakesItTheLinesTarget) {
  Until(2.0);
  ASSERT_NE(Model(0), nullptr);
  ASSERT_NE(Model(1), nullptr);
  auto* area = markers_->GetComponentInChildren<Match::RoleCheckManager>();
  ASSERT_NE(area, nullptr);
  // Red in the first half: the pad's axes are the pitch's x and z.
  const Vector3 toMate = Model(1)->Position() - Model(0)->Position();
  const float scale = 150.0f / std::sqrt(toMate.x * toMate.x + toMate.z * toMate.z);
  const float x = 1620 + toMate.x * scale, y = 300 + toMate.z * scale;
  pointers_ = std::make_unique<app::PointerScriptPlayer>(
      Local(), *app::ParsePointerScript(fmt::format("2.1 down 0 1620 300\n2.2 move 0 {0} {1}\n2.3 move 0 {0} {1}\n", x, y)));
  Until(2.6);
  ASSERT_EQ(area->teamRoleManagerList.size(), 1u) << "mate at (" << toMate.x << ", " << toMate.z << ") from the local role";
  EXPECT_EQ(area->NearestTeamRole()->GetTransform(), Model(1));
  EXPECT_EQ(line_->targetTran.Get(), Model(1));
}
