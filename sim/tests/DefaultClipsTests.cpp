#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sim/data/ClipData.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/setup/DefaultClips.h"
#include "sim/tests/MatchTestData.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

// Every clip of the default packages times a state, once per package, with its events inside it.
TEST(ClipDataPackage, DefaultClipsAreWellFormed) {
  const simfw::AssetDatabase& db = Testing::Assets().database;
  for (const simfw::AssetId id : {MatchData::kKestrovanClips, MatchData::kBallClips}) {
    const auto* package = db.Find<ClipDataPackage>(id);
    ASSERT_NE(package, nullptr) << id.value;
    std::set<std::string> names;
    for (const AssetRefClipData& ref : package->clipDataList) {
      const auto* clip = db.Find<ClipData>(ref.Id());
      ASSERT_NE(clip, nullptr) << ref.Id().value;
      const std::string& name = clip->ClipName;
      EXPECT_TRUE(names.insert(name).second) << name << " twice";
      bool known = false;
      for (std::string_view state : kQFSMAnimatorNames) known = known || state == name;
      EXPECT_TRUE(known) << name;
      EXPECT_GT(clip->TotalLength, SimFixed::kZero) << name;
      EXPECT_GT(clip->Speed, SimFixed::kZero) << name;
      for (const AnimationEventData& event : clip->AnimationEventDataList) {
        EXPECT_LE(event.StartTime, event.EndTime) << name;
        EXPECT_LE(event.TriggerTime, clip->TotalLength) << name;
        EXPECT_LE(event.EndTime, clip->TotalLength) << name;
      }
    }
  }
}

TEST(ClipDataPackage, DefaultRolesAreTimedByTheHeroClips) {
  Testing::RoleTestMatch match(2);
  match.Start();
  QFSMAnimatorState& clock = *QFSMAnimatorState::GetInstance(match.Frame(), match.Role(0));
  EXPECT_EQ(clock.qAnimationClipManager.clipDataPackage.Id(), MatchData::kKestrovanClips);
  clock.OnChangeState(match.Frame(), match.Transform(match.Role(0)), QFSMAnimatorEnum::Run);
  const auto* clip = match.Frame().FindAsset<ClipData>(clock.clipData.Id());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->ClipName, "Run");
}

}  // namespace
}  // namespace Sim
