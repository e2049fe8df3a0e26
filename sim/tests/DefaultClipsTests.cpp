#include <gtest/gtest.h>

#include <memory>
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

// The package's links give exactly the answers of searching its list, whatever order the package
// and its clips reach the database in: first of a name wins, absent ids and other asset types are
// skipped, and values outside the states name nothing.
TEST(ClipDataPackage, LinkedClipsAreTheFirstOfTheirNameInListOrder) {
  simfw::AssetDatabase db;
  const auto clip = [](std::uint64_t id, std::string name) {
    auto made = std::make_unique<ClipData>();
    made->id = simfw::AssetId{id};
    made->ClipName = std::move(name);
    return made;
  };
  auto package = std::make_unique<ClipDataPackage>();
  package->id = simfw::AssetId{1};
  for (const std::uint64_t id : {10, 11, 12, 13, 14, 15, 16}) package->clipDataList.emplace_back(simfw::AssetId{id});
  const ClipDataPackage& linked = *package;
  const auto search = [&](QFSMAnimatorEnum status) -> const ClipData* {
    const std::string_view name = QFSMAnimatorName(status);
    for (const AssetRefClipData& ref : linked.clipDataList) {
      const auto* found = db.Find<ClipData>(ref.Id());
      if (found != nullptr && !name.empty() && found->ClipName == name) return found;
    }
    return nullptr;
  };
  const auto expectSearchAnswers = [&](const char* step) {
    for (int state = -1; state <= kQFSMAnimatorStateCount; ++state) {
      const auto status = static_cast<QFSMAnimatorEnum>(state);
      EXPECT_EQ(linked.ClipFor(status), search(status)) << step << " state " << state;
    }
  };
  ASSERT_TRUE(db.Add(clip(12, "Run")));
  ASSERT_TRUE(db.Add(std::move(package)));
  expectSearchAnswers("package after one clip");
  ASSERT_TRUE(db.Add(clip(14, "Run")));     // a later clip of the same name never wins
  ASSERT_TRUE(db.Add(clip(11, "Run")));     // an earlier one added later does
  ASSERT_TRUE(db.Add(clip(13, "run")));     // case matters
  ASSERT_TRUE(db.Add(clip(15, "")));        // an empty name times nothing, not even None
  ASSERT_TRUE(db.Add(clip(16, "TestFancy")));
  auto notAClip = std::make_unique<ClipDataPackage>();
  notAClip->id = simfw::AssetId{10};
  ASSERT_TRUE(db.Add(std::move(notAClip)));
  expectSearchAnswers("all added");
  EXPECT_EQ(linked.ClipFor(QFSMAnimatorEnum::Run)->id, simfw::AssetId{11});
  EXPECT_EQ(linked.ClipFor(QFSMAnimatorEnum::TestFancy)->id, simfw::AssetId{16});
}

}  // namespace
}  // namespace Sim
