/*
 * Pins down what ForEachField's visiting order feeds: the serialised bytes, the name-ordered hash
 * and the clearing of heap references. The tests read the field names through a probe object, push
 * a filled record through a write and a read, compare hashes with fixed numbers, and clear a
 * manager whose references sit at several depths. Each test builds its own records, so none
 * depends on another having run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simfw/assets/SimBitStream.h"
#include "sim/match/GameManager.h"
#include "sim/match/PlayerID.h"
#include "sim/match/RoleBase.h"
#include "sim/match/RoleRuntimeData.h"
#include "sim/match/Timer.h"

namespace Sim {
namespace {

// The visitor ignores the member itself, so one generic lambda serves records with mixed field
// types, and the names come back in visiting order.
template <class R>
std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  R probe{};
  ForEachField(probe, [&](std::string_view name, auto&) { names.emplace_back(name); });
  return names;
}

TEST(RoleRuntimeData, SerialisesBooleansThenFixedValuesByNameThenTheOffset) {
  const auto names = FieldNames<RoleRuntimeData>();
  ASSERT_EQ(names.size(), 90U);
  // The 90 names split into 6 + 83 + 1: each of the first two groups is sorted on its own, and the
  // offset closes the list.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.begin() + 6));
  EXPECT_TRUE(std::is_sorted(names.begin() + 6, names.begin() + 89));
  EXPECT_EQ(names.front(), "autoPickBallEnabled");
  EXPECT_EQ(names.back(), "bindBallPointOffset");

  // Every field travels: distinct values survive a write and a read.
  RoleRuntimeData original{};
  std::int64_t next = 1;
  ForEachField(original, [&](std::string_view, auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<M, SimBool>) {
      // A boolean can't carry a distinct value, so the six alternate 1, 0, 1, 0, 1, 0 and leave
      // the counter at 7.
      member = SimBool{static_cast<std::int32_t>(next++ & 1)};
    } else if constexpr (std::is_same_v<M, SimFixed>) {
      // The first fixed value is therefore -(7 << 20); negative raws also show that the sign
      // survives the trip.
      member = SimFixed{-(next++ << 20)};
    } else {
      // Braced initialisers run left to right, so the three components take consecutive values.
      member = {SimFixed{next++}, SimFixed{next++}, SimFixed{next++}};
    }
  });
  std::vector<std::uint8_t> bytes;
  auto writer = simfw::SimBitStream::Writer(bytes);
  SerializeValue(writer, original);
  // 83 fixed values plus the offset's three components make 86 words of 64 bits, after six of 32.
  EXPECT_EQ(writer.BitPosition(), 6U * 32 + 86U * 64);
  auto reader = simfw::SimBitStream::Reader(bytes);
  RoleRuntimeData back{};
  SerializeValue(reader, back);
  EXPECT_TRUE(reader.Ok());
  EXPECT_EQ(back, original);
  // The first SimFixed on the wire is the ordinal-first name.
  std::int64_t firstFixed = 0;
  // Six 4-byte booleans come first, hence byte 24.
  std::memcpy(&firstFixed, bytes.data() + 24, 8);
  EXPECT_EQ(firstFixed, original.autoControlBallEnemyRoleTime.raw);
}

TEST(RoleBase, SerialisedFormStartsWithTheIntegersInTheirWireOrder) {
  // Comparing the whole list makes an added, renamed or moved field fail here.
  EXPECT_EQ(FieldNames<RoleBase>(),
            (std::vector<std::string>{"formation", "playerId", "teamIndex", "playerRef", "roleCanPickBall",
                                      "roleStandPositionEnum", "roleTypeEnum", "teamFlag", "roleData",
                                      "playerEntityRef", "colliderR", "roleRuntimeData"}));
}

TEST(GetHashCode, FollowsFieldNamesNotMemoryOrder) {
  // SpawnPosition's members are in serialised order; the hash takes them by name.
  SpawnPosition a{};
  a.redOpenBallPos = EntityHandle{3, 1};
  SpawnPosition b = a;
  EXPECT_EQ(GetHashCode(a), GetHashCode(b));
  b.blueRTPos.offset.value = 16;
  EXPECT_NE(GetHashCode(a), GetHashCode(b));

  // Entry k holds the serialised index of the k-th name.
  constexpr auto order = kFieldNameOrder<SpawnPosition>;
  EXPECT_EQ(order[0], 0U);  // blueARTPos
  EXPECT_EQ(order[1], 4U);  // blueOpenBallPos comes before blueRTPos by name
}

TEST(GetHashCode, IsTheSameFixedNumberInEveryBuild) {
  // Seed = FNV-1a of the field names in declaration order; then h * 31 + field hash by name order.
  PlayerID player{};
  player.PlayerRef.raw = 3;
  EXPECT_EQ(GetHashCode(player), 0xaf651c86U);

  Timer timer{};
  timer.name = 1300;
  timer.isRun = SimBool{1};
  timer.endTime = SimFixed::FromInt(5);
  timer.pauseElapsedTime = SimFixed::FromInt(-1);  // a negative raw folds both 32-bit halves
  timer.startTime = SimFixed::FromInt(2);
  timer.tickTime = SimFixed::FromInt(3);
  EXPECT_EQ(GetHashCode(timer), 0x1b0c5eeaU);
  // Compiles only while GetHashCode can be evaluated in a constant expression.
  static_assert(GetHashCode(Timer{}) == GetHashCode(Timer{}));
}

TEST(ClearPointers, ResetsEveryHeapReferenceIncludingNestedOnes) {
  GameManager manager{};
  // These offsets have no allocation behind them; being non-zero is enough to mark a reference as
  // set.
  manager.playerEntityRefDic.offset.value = 8;
  manager.spawnPosition.redRTPos.offset.value = 16;
  manager.roleStandPositionConfig.blueTeamStandPosition.midfieldZ.offset.value = 24;
  manager.comeInGoalInfoData.comeInGoalTimeList.offset.value = 32;
  manager.redScore = 2;
  ClearPointers(manager);
  EXPECT_FALSE(manager.playerEntityRefDic.IsAllocated());
  EXPECT_FALSE(manager.spawnPosition.redRTPos.IsAllocated());
  EXPECT_FALSE(manager.roleStandPositionConfig.blueTeamStandPosition.midfieldZ.IsAllocated());
  EXPECT_FALSE(manager.comeInGoalInfoData.comeInGoalTimeList.IsAllocated());
  // Plain values must outlive the clearing.
  EXPECT_EQ(manager.redScore, 2);
  EXPECT_TRUE(HasHeapCollections<GameManager>());
  EXPECT_FALSE(HasHeapCollections<RoleBase>());
}

}  // namespace
}  // namespace Sim
