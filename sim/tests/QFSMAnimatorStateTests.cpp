#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/physics/SimCollider.h"
#include "sim/data/ClipData.h"
#include "sim/data/RoleData.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/record/RecordAsset.h"
#include "sim/setup/MatchData.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Testing::Dec;
using Testing::RoleTestMatch;
using S = QFSMAnimatorEnum;

constexpr simfw::AssetId kPackage{5000};

std::unique_ptr<ClipData> Clip(std::uint64_t id, std::string name, double length, double speed,
                               std::vector<AnimationEventData> events = {},
                               std::vector<AnimationTransformData> keys = {}) {
  auto clip = std::make_unique<ClipData>();
  clip->id = simfw::AssetId{id};
  clip->path = "Clips/" + std::to_string(id);
  clip->ClipName = std::move(name);
  clip->TotalLength = Dec(length);
  clip->Speed = Dec(speed);
  clip->AnimationEventDataList = std::move(events);
  clip->AnimationTransformDataList = std::move(keys);
  return clip;
}

AnimationTransformData Step(double x, double z) { return {SimFixed{}, {Dec(x), SimFixed{}, Dec(z)}, {}}; }

// Slot 0's clip clock on a package of test clips.
class QFSMAnimatorStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simfw::AssetDatabase& db = match.Database();
    std::vector<std::unique_ptr<ClipData>> clips;
    clips.push_back(Clip(5001, "ShootBallForward", 1.2, 2, {{Dec(0.3), Dec(0.2), Dec(0.4)}, {Dec(0.1), {}, {}}}));
    clips.push_back(Clip(5002, "ShootBallForward", 9, 1));  // a second clip of the same name is never used
    clips.push_back(Clip(5003, "ControlBall", 1, 0.5, {{SimFixed{}, SimFixed{}, SimFixed{}}}));
    clips.push_back(Clip(5004, "tackleSonStart", 1, 1));  // differs from TacklesOnStart in case only
    clips.push_back(Clip(5005, "TestFancy", 1, 1, {}, {Step(0, 1), Step(1, 0), Step(0, 1)}));
    clips.push_back(Clip(5006, "OnePassBallReady", 1, 0));  // built in code with speed 0
    auto package = std::make_unique<ClipDataPackage>();
    package->id = kPackage;
    package->path = "Clips/Package";
    for (const auto& clip : clips) package->clipDataList.emplace_back(clip->id);
    for (auto& clip : clips) ASSERT_TRUE(db.Add(std::move(clip)));
    ASSERT_TRUE(db.Add(std::move(package)));
    match.Start();
    Clock().qAnimationClipManager.clipDataPackage = AssetRefClipDataPackage{kPackage};
  }
  QFSMAnimatorState& Clock() { return *QFSMAnimatorState::GetInstance(match.Frame(), match.Role(0)); }
  simfw::SimTransform& RoleTransform() { return match.Transform(match.Role(0)); }
  void Enter(S state) { Clock().OnChangeState(match.Frame(), RoleTransform(), state); }
  // Moves the clock as if `seconds` had passed since the entry.
  void At(double seconds) { Clock().startTime = match.Frame().ElapsedTime() - Dec(seconds); }

  RoleTestMatch match{2};
};

TEST_F(QFSMAnimatorStateTest, ClipEndIsScaledBySpeedWhileEventTimesAreNot) {
  struct Case {
    S state;
    double at;
    bool ended, inWindow;
  };
  const Case cases[] = {
      {S::ShootBallForward, 0.59, false, false},  // length 1.2 at speed 2 ends at 0.6
      {S::ShootBallForward, 0.6, true, false},
      {S::ShootBallForward, 5, true, false},      // and stays ended
      {S::ShootBallForward, 0.2, false, true},    // the window includes both ends
      {S::ShootBallForward, 0.4, false, true},
      {S::ShootBallForward, 0.41, false, false},
      {S::ControlBall, 1.99, false, false},       // length 1 at speed 0.5 ends after 2 s
      {S::ControlBall, 2, true, false},
  };
  for (const Case& c : cases) {
    Enter(c.state);
    At(c.at);
    EXPECT_EQ(Clock().OnAnimationEndEvent(match.Frame()), c.ended) << QFSMAnimatorName(c.state) << " " << c.at;
    EXPECT_EQ(Clock().OnAnimationTimeIntervalEvent(match.Frame(), 0), c.inWindow)
        << QFSMAnimatorName(c.state) << " " << c.at;
  }
  // The first clip of a name wins; a name that differs in case is not found.
  Enter(S::ShootBallForward);
  EXPECT_EQ(Clock().clipData.Id(), simfw::AssetId{5001});
  Enter(S::TacklesOnStart);
  EXPECT_FALSE(Clock().clipData.IsValid());
}

TEST_F(QFSMAnimatorStateTest, TriggersFireOnceEachInIndexOrder) {
  Enter(S::ControlBall);  // trigger 0 at time 0
  EXPECT_TRUE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), 0));
  EXPECT_FALSE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), 0));
  Enter(S::ShootBallForward);  // trigger 0 at 0.3, trigger 1 at 0.1
  At(0.2);
  EXPECT_FALSE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), 1));  // not before 0 has fired
  EXPECT_FALSE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), 0));
  At(1.0);  // long past: fires on the next question
  EXPECT_TRUE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), 0));
  EXPECT_TRUE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), 1));
  EXPECT_FALSE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), 1));
  Enter(S::ShootBallForward);  // a new entry rearms them
  At(0.3);
  EXPECT_TRUE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), 0));
}

TEST_F(QFSMAnimatorStateTest, QuestionsWithoutClipEventOrSpeedAnswerEndedAndNotTriggered) {
  struct Case {
    S state;
    int index;
    bool ended;
  };
  // Idle has no clip; ShootBallForward (running 0.6 s) has no event 5 (or -1); OnePassBallReady has
  // speed 0.
  for (const Case& c : {Case{S::Idle, 0, true}, Case{S::ShootBallForward, 5, false},
                        Case{S::ShootBallForward, -1, false}, Case{S::OnePassBallReady, 0, true}}) {
    Enter(c.state);
    At(0.3);
    EXPECT_EQ(Clock().OnAnimationEndEvent(match.Frame()), c.ended) << QFSMAnimatorName(c.state);
    EXPECT_FALSE(Clock().OnAnimationTimeTriggerEvent(match.Frame(), c.index)) << QFSMAnimatorName(c.state);
    EXPECT_FALSE(Clock().OnAnimationTimeIntervalEvent(match.Frame(), c.index)) << QFSMAnimatorName(c.state);
    EXPECT_EQ(Clock().eventIndex, 0);
  }
  Enter(S::Idle);
  simfw::SimTransform moved = RoleTransform();
  EXPECT_TRUE(Clock().OnAnimationTransformEvent(match.Frame(), simfw::LayerMask::All(), moved));
  EXPECT_EQ(moved.position, RoleTransform().position);
}

TEST_F(QFSMAnimatorStateTest, RootMotionStepsOneKeyPerCallUntilAWallStopsIt) {
  const simfw::LayerMask walls = simfw::LayerMask::Of(MatchData::Layer::kWall);
  // Facing +X, the keys (0,0,1), (1,0,0), (0,0,1) step along +X, then -Z, then +X.
  match.Place(0, {}, Dec(90));
  Enter(S::TestFancy);
  simfw::SimTransform& role = RoleTransform();
  const SimVector3 expected[] = {{Dec(1), {}, {}}, {Dec(1), {}, Dec(-1)}, {Dec(2), {}, Dec(-1)}};
  for (const SimVector3& position : expected) {
    EXPECT_TRUE(Clock().OnAnimationTransformEvent(match.Frame(), walls, role));
    EXPECT_LT(SimVector3::Distance(role.position, position), Dec(0.001));
  }
  EXPECT_TRUE(Clock().OnAnimationTransformEvent(match.Frame(), walls, role));  // done: nothing moves
  EXPECT_LT(SimVector3::Distance(role.position, expected[2]), Dec(0.001));

  // A wall across the second step stops the motion there for the rest of the state.
  const EntityHandle wall = match.Frame().CreateEntity();
  match.Frame().AddComponent(wall, simfw::SimTransform{{Dec(1), {}, Dec(-0.5)}, {}});
  simfw::SimCollider box{};
  box.shape = simfw::ColliderShape::Box;
  box.layer = MatchData::Layer::kWall;
  box.halfExtents = {Dec(0.5), Dec(1), Dec(0.1)};
  match.Frame().AddComponent(wall, box);
  match.Place(0, {}, Dec(90));
  Enter(S::TestFancy);
  EXPECT_TRUE(Clock().OnAnimationTransformEvent(match.Frame(), walls, role));
  for (int call = 0; call < 3; ++call) {
    EXPECT_FALSE(Clock().OnAnimationTransformEvent(match.Frame(), walls, role));
    EXPECT_LT(SimVector3::Distance(role.position, expected[0]), Dec(0.001));
  }
  // The penalty-area wall test of a step looks colliderR + 0.09999 ahead along the direction.
  const EntityHandle zoneWall = match.Frame().CreateEntity();
  match.Place(0, {});
  const SimFixed reach = match.Base(0).colliderR;
  match.Frame().AddComponent(zoneWall, simfw::SimTransform{{SimFixed{}, {}, reach + Dec(0.15)}, {}});
  box.layer = MatchData::Layer::kPenaltyZoneCollider;
  match.Frame().AddComponent(zoneWall, box);
  EXPECT_TRUE(match.Base(0).ColliderPenaltyZoneCheck(match.Frame(), SimVector3::kForward, Dec(9)));
  EXPECT_FALSE(match.Base(0).ColliderPenaltyZoneCheck(match.Frame(), SimVector3::kBack, Dec(9)));
  EXPECT_FALSE(match.Base(0).ColliderPenaltyZoneCheck(match.Frame(), SimVector3::kForward * Dec(0.1), Dec(9)));
}

TEST(ClipData, LoadedClipsAndRoleDataHaveNoZeroDivisors) {
  const simfw::AssetTypes types = MatchData::MakeAssetTypes();
  auto clip = Clip(1, "Idle", 1, 0, {{Dec(0.5), Dec(0.25), Dec(0.75)}}, {Step(1, 2)});
  RecordAsset<RoleData> role;
  role.id = simfw::AssetId{2};
  role.path = "Roles/Zero";
  role.data.runNeedPowerTime = SimFixed{};
  role.data.tacklesSpeed = SimFixed{};
  role.data.shootBallMaxLen = SimFixed{};  // a zero here is defined (the quotient is 0) and kept
  simfw::AssetFileWriter writer(types);
  writer.Add(*clip);
  writer.Add(role);
  simfw::AssetDatabase database;
  ASSERT_TRUE(simfw::LoadAssets(writer.Bytes(), types, database));
  const auto* loaded = database.Find<ClipData>(simfw::AssetId{1});
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ClipName, "Idle");
  EXPECT_EQ(loaded->Speed, SimFixed::kOne);
  EXPECT_EQ(loaded->AnimationEventDataList[0].EndTime, Dec(0.75));
  EXPECT_EQ(loaded->AnimationTransformDataList[0].Position.z, Dec(2));
  const auto* data = database.Find<RecordAsset<RoleData>>(simfw::AssetId{2});
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data.runNeedPowerTime, RoleData{}.runNeedPowerTime);
  EXPECT_EQ(data->data.tacklesSpeed, RoleData{}.tacklesSpeed);
  EXPECT_EQ(data->data.shootBallMaxLen, SimFixed{});

  // A clip whose list count runs past its payload is refused, not allocated.
  clip->AnimationTransformDataList.clear();
  simfw::AssetFileWriter truncated(types);
  truncated.Add(*clip);
  std::vector<std::uint8_t> bytes = truncated.Bytes();
  simfw::AssetDatabase none;
  for (std::size_t i = bytes.size() - 20; i < bytes.size(); ++i) bytes[i] = 0xff;
  EXPECT_FALSE(simfw::LoadAssets(bytes, types, none));
  EXPECT_EQ(none.Count(), 0U);
}

}  // namespace
}  // namespace Sim
