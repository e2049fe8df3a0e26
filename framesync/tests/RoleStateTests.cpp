/*
 * Pins the numbers of RoleState and the functions that turn a value into text and back:
 * RoleStateName, ToString and ParseRoleState. One test compares chosen members with ids written
 * out by hand, the next walks the whole range for round trips, and the last two feed in text and
 * values that belong to no member.
 */
#include "framesync/RoleState.h"

#include <gtest/gtest.h>

#include <set>

namespace FrameSync {
namespace {

TEST(RoleState, SeventyNineMembersWithStableNumbers) {
  EXPECT_EQ(kRoleStateCount, 79);
  struct Pinned {
    RoleState state;
    int id;
    std::string_view name;
  };
  // The ids are literals, so a member added or removed in the middle shifts the later ones and
  // fails here, even if the total is brought back to 79.
  const Pinned pinned[] = {
      {RoleState::None, 0, "None"},
      {RoleState::Idle, 2, "Idle"},
      {RoleState::ZhanLiYuBeiQiangQiu, 11, "ZhanLiYuBeiQiangQiu"},
      {RoleState::AnyDirForwardMove, 26, "AnyDirForwardMove"},
      {RoleState::Fall01, 28, "Fall01"},
      {RoleState::ShootStateFall01, 34, "ShootStateFall01"},
      {RoleState::NoRunSlowShoot2, 46, "NoRunSlowShoot2"},
      {RoleState::PassBallOfMediumPower, 53, "PassBallOfMediumPower"},
      {RoleState::PassBallToBackOfLowerPower, 63, "PassBallToBackOfLowerPower"},
      {RoleState::FancyFootBall, 65, "FancyFootBall"},
      {RoleState::TestFancy01, 66, "TestFancy01"},
      {RoleState::TingQiuWalk, 69, "TingQiuWalk"},
      {RoleState::TingQiuRun, 70, "TingQiuRun"},
      {RoleState::TingQiuStandByBack3, 76, "TingQiuStandByBack3"},
      {RoleState::CatchFootBallRun, 78, "CatchFootBallRun"},
  };
  for (const Pinned& p : pinned) {
    EXPECT_EQ(static_cast<int>(p.state), p.id) << p.name;
    EXPECT_EQ(RoleStateName(p.state), p.name);
    EXPECT_EQ(ToString(p.state), p.name);
  }
}

TEST(RoleState, EveryNameRoundTripsAndIsUnique) {
  std::set<std::string_view> seen;
  for (int id = 0; id < kRoleStateCount; ++id) {
    // Relies on the ids running from 0 to 78 without a gap; an id with no name stops the test at
    // once.
    const auto state = static_cast<RoleState>(id);
    const std::string_view name = RoleStateName(state);
    ASSERT_FALSE(name.empty()) << id;
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_EQ(ParseRoleState(name), state) << name;
  }
  // Also proves that ParseRoleState can run at compile time.
  static_assert(ParseRoleState("ShootStateFall02") == RoleState::ShootStateFall02);
}

TEST(RoleState, OnlyExactMemberNamesParse) {
  // "2" is Idle's number, yet numbers are not accepted as names.
  for (std::string_view text : {"", "idle", "IDLE", " Idle", "Idle ", "2", "TingQiuRun2", "QFSMIdle"}) {
    EXPECT_EQ(ParseRoleState(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(RoleState, ValueOutsideTheRangeHasNoNameAndShowsItsNumber) {
  // -1 and 79 are the nearest values on either side of the valid range.
  for (int id : {-1, 79, 1000, INT32_MIN}) {
    const auto state = static_cast<RoleState>(id);
    EXPECT_TRUE(RoleStateName(state).empty()) << id;
    EXPECT_EQ(ToString(state), std::to_string(id));
  }
}

}  // namespace
}  // namespace FrameSync
