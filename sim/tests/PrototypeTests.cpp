/*
 * Checks how component templates become components: fields are set by name on a prototype,
 * Materialise or AddToEntity writes them into a component, and filled lists and dictionaries get
 * blocks on the frame's heap. The fixture supplies a frame and eight map entities, which templates
 * name by a one-based index that the context resolves. The last two tests need no frame: one
 * passes a template through a bit stream, the other hands templates to a visitor.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/FrameLayout.h"
#include "sim/setup/ComponentSetup.h"
#include "sim/setup/Prototypes.h"

namespace Sim {
namespace {

using simfw::MapEntityIndex;

// A bare frame of the match's layout with eight map entities.
class RecordTemplateTest : public ::testing::Test {
 protected:
  // registry_ is declared ahead of layout_, so it exists when Registry() fills it here, and the
  // layout is built from components already registered. Reordering the members would break this.
  RecordTemplateTest() : layout_(Registry(), MatchFrameConfig()), frame_(layout_, registry_) {
    for (int i = 0; i < 8; ++i) map_.push_back(frame_.CreateEntity());
  }
  // Registers the components on every call, so the constructor calls it once and later code uses
  // registry_.
  const simfw::ComponentRegistry& Registry() {
    RegisterComponents(registry_);
    return registry_;
  }
  [[nodiscard]] simfw::MaterializeContext Context() const { return simfw::MaterializeContext(map_); }
  // Map indices count from one, so MapEntity(5) is map_[4]. Index 0 stands for no entity and must
  // not be passed.
  [[nodiscard]] EntityHandle MapEntity(int index) const { return map_[static_cast<std::size_t>(index - 1)]; }
  template <class E>
  [[nodiscard]] std::vector<E> Elements(HeapList<E> list) {
    // Copies the elements out of the heap so that a whole list can be compared at once, order
    // included.
    const auto view = frame_.ResolveList(list);
    return {view.begin(), view.end()};
  }

  simfw::ComponentRegistry registry_;
  simfw::FrameLayout layout_;
  simfw::Frame frame_;
  std::vector<EntityHandle> map_;
};

TEST_F(RecordTemplateTest, SpawnPositionKeepsMarkerOrderLeavesEmptyListsUnallocatedAndIndexZeroNone) {
  Prototypes::SpawnPosition_Prototype prototype;
  prototype.Get<"redRTPos">() = {MapEntityIndex{5}, MapEntityIndex{2}, MapEntityIndex{7}};
  prototype.Get<"blueOpenBallPos">() = MapEntityIndex{3};
  prototype.Get<"redOpenBallPos">() = MapEntityIndex{0};
  SpawnPosition spawn{};
  prototype.Materialise(frame_, spawn, Context());

  // The markers were given as 5, 2, 7 and stay in that order; sorting them would fail here.
  EXPECT_EQ(Elements(spawn.redRTPos), (std::vector<EntityHandle>{MapEntity(5), MapEntity(2), MapEntity(7)}));
  EXPECT_EQ(frame_.ResolveList(spawn.redRTPos).Capacity(), 3U);
  // A list left empty in the template takes no block on the heap.
  EXPECT_FALSE(spawn.blueRTPos.IsAllocated());
  EXPECT_FALSE(spawn.redARTPos.IsAllocated());
  EXPECT_FALSE(spawn.blueARTPos.IsAllocated());
  EXPECT_EQ(spawn.blueOpenBallPos, MapEntity(3));
  EXPECT_EQ(spawn.redOpenBallPos, EntityHandle::None());
}

TEST_F(RecordTemplateTest, HeapBlocksFollowTheOrdinalOrderOfFieldNames) {
  // GameManager declares playerEntityRefDic, comeInGoalInfoData, spawnPosition, then
  // roleStandPositionConfig; by name they are allocated comeInGoalInfoData, playerEntityRefDic,
  // roleStandPositionConfig (back before midfieldZ), spawnPosition (blueRTPos before redRTPos).
  Prototypes::GameManager_Prototype prototype;
  // Each of the six lists and dictionaries gets an element, since an empty one would have no block
  // to compare. redRTPos is set before blueRTPos, so the order of setting cannot produce the
  // expected result.
  prototype.Get<"spawnPosition">().Get<"redRTPos">() = {MapEntityIndex{1}};
  prototype.Get<"spawnPosition">().Get<"blueRTPos">() = {MapEntityIndex{2}};
  auto& red = prototype.Get<"roleStandPositionConfig">().Get<"redTeamStandPosition">();
  red.Get<"midfieldZ">() = {SimFixed::kOne};
  red.Get<"back">() = {MapEntityIndex{3}};
  prototype.Get<"playerEntityRefDic">() = {{4, MapEntityIndex{4}}};
  prototype.Get<"comeInGoalInfoData">().Get<"comeInGoalTimeList">() = {SimFixed::kHalf};
  GameManager game{};
  prototype.Materialise(frame_, game, Context());

  const std::uint32_t order[] = {
      game.comeInGoalInfoData.comeInGoalTimeList.offset.value,
      game.playerEntityRefDic.offset.value,
      game.roleStandPositionConfig.redTeamStandPosition.back.offset.value,
      game.roleStandPositionConfig.redTeamStandPosition.midfieldZ.offset.value,
      game.spawnPosition.blueRTPos.offset.value,
      game.spawnPosition.redRTPos.offset.value,
  };
  // With nothing freed in between, a later block lies at a higher offset, so rising offsets stand
  // for the order of allocation.
  for (std::size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
  EXPECT_EQ(frame_.ResolveDictionary(game.playerEntityRefDic).Count(), 1U);
}

TEST_F(RecordTemplateTest, DictionariesTakeTheirEntriesInOrderThroughTheCheckedAdd) {
  Prototypes::TimelineDataManager_Prototype prototype;
  Prototypes::RoleTimelineData_Prototype celebrations;
  celebrations.Get<"data">() = {{7, AssetRefTimelineData{simfw::AssetId{70}}},
                                {3, AssetRefTimelineData{simfw::AssetId{30}}},
                                {7, AssetRefTimelineData{simfw::AssetId{71}}}};  // repeated: dropped
  prototype.Get<"roleTimelineDataList">() = {{RoleTypeEnum::Kestrovan, celebrations}};
  prototype.Get<"startGameTimelineData">() = AssetRefTimelineData{simfw::AssetId{5}};

  const EntityHandle entity = frame_.CreateEntity();
  // The result tells whether the component is new: true here, false when the second call below
  // replaces it.
  ASSERT_TRUE(prototype.AddToEntity(frame_, entity, Context()));
  const TimelineDataManager& manager = *frame_.GetComponent<TimelineDataManager>(entity);
  EXPECT_EQ(manager.startGameTimelineData.Id().value, 5U);
  auto outer = frame_.ResolveDictionary(manager.roleTimelineDataList);
  ASSERT_EQ(outer.Count(), 1U);
  const RoleTimelineData* nested = outer.TryGet(RoleTypeEnum::Kestrovan);
  ASSERT_NE(nested, nullptr);
  auto inner = frame_.ResolveDictionary(nested->data);
  ASSERT_EQ(inner.Count(), 2U);
  // The earlier entry for a repeated key wins, so 7 leads to 70 and not to 71.
  EXPECT_EQ(inner.TryGet(7)->Id().value, 70U);
  EXPECT_EQ(inner.TryGet(3)->Id().value, 30U);

  // Adding again replaces the component (and frees what the old one held).
  const std::uint32_t inUse = frame_.Heap().BytesInUse();
  EXPECT_FALSE(prototype.AddToEntity(frame_, entity, Context()));
  EXPECT_EQ(frame_.ComponentCount<TimelineDataManager>(), 1U);
  // Equal use before and after means that the old outer and nested dictionaries were given back
  // while the new ones took the same amount.
  EXPECT_EQ(frame_.Heap().BytesInUse(), inUse);
}

TEST_F(RecordTemplateTest, RemovingTheGameManagerFreesEveryListItsTemplateAllocated) {
  // Measured before the component exists, so the figure after its removal can be held against it
  // exactly.
  const std::uint32_t before = frame_.Heap().BytesInUse();
  Prototypes::GameManager_Prototype prototype;
  // Fills one dictionary of the component itself and one list in each of three nested records, so
  // a part skipped on removal would leave bytes in use.
  prototype.Get<"playerEntityRefDic">() = {{0, MapEntityIndex{1}}};
  prototype.Get<"spawnPosition">().Get<"blueARTPos">() = {MapEntityIndex{2}, MapEntityIndex{3}};
  prototype.Get<"roleStandPositionConfig">().Get<"blueTeamStandPosition">().Get<"forwardZ">() = {
      SimFixed::kOne};
  prototype.Get<"comeInGoalInfoData">().Get<"comeInGoalDescType">() = {1};
  const EntityHandle entity = frame_.CreateEntity();
  ASSERT_TRUE(prototype.AddToEntity(frame_, entity, Context()));
  EXPECT_GT(frame_.Heap().BytesInUse(), before);
  ASSERT_TRUE(frame_.RemoveComponent<GameManager>(entity));
  EXPECT_EQ(frame_.Heap().BytesInUse(), before);
}

TEST(RecordTemplate, ArrayCountsBeyondTheBitsLeftFailWithNothingAllocated) {
  // A fuzzer's payload: 2^20 celebration lists, the first declaring 2^20 scenes, and nothing more.
  const std::vector<std::uint8_t> huge = {0x00, 0x00, 0x10, 0x00, 0x01, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0x10, 0x00};
  Prototypes::TimelineDataManager_Prototype read;
  simfw::SimBitStream in = simfw::SimBitStream::Reader(huge);
  read.Serialize(in);
  // Serialize returns no result; the stream carries the failure, and the list stays empty instead
  // of being sized by the declared count.
  EXPECT_FALSE(in.Ok());
  EXPECT_TRUE(read.Get<"roleTimelineDataList">().empty());

  // Counts the bytes can hold still read, down to an exact fit.
  Prototypes::TimelineDataManager_Prototype written;
  // The first list gets one scene below and the second stays empty, so counts of one and zero both
  // have to read back.
  written.Get<"roleTimelineDataList">() = {{RoleTypeEnum::Kestrovan, {}}, {RoleTypeEnum::FootBall, {}}};
  written.Get<"roleTimelineDataList">()[0].Value.Get<"data">() = {
      {7, AssetRefTimelineData{simfw::AssetId{9}}}};
  std::vector<std::uint8_t> bytes;
  simfw::SimBitStream out = simfw::SimBitStream::Writer(bytes);
  written.Serialize(out);
  in = simfw::SimBitStream::Reader(bytes);
  // The template that failed above reads again, this time from a new reader, so nothing of the
  // failed attempt may remain in it.
  read.Serialize(in);
  // Demands that the read used up the bytes exactly, so a field read too short or too long shows
  // here.
  ASSERT_TRUE(in.FinishedExactly());
  auto& lists = read.Get<"roleTimelineDataList">();
  ASSERT_EQ(lists.size(), 2U);
  EXPECT_EQ(lists[1].Key, RoleTypeEnum::FootBall);
  ASSERT_EQ(lists[0].Value.Get<"data">().size(), 1U);
  EXPECT_EQ(lists[0].Value.Get<"data">()[0].Key, 7);
}

TEST(PrototypeVisitor, HandsEachTemplateToTheOverloadForItsOwnType) {
  // Declaring one Visit hides the base class's others of that name, so the using line keeps them
  // visible beside the three overrides.
  struct Counter : Prototypes::PrototypeVisitor {
    using Prototypes::PrototypeVisitor::Visit;
    void Visit(Prototypes::RoleBase_Prototype& /*prototype*/) override { ++roles; }
    void Visit(Prototypes::Timer_Prototype& prototype) override { timerName = prototype.Get<"name">(); }
    // Receives templates that have no overload for their own type.
    void Visit(simfw::ComponentTemplate& /*other*/) override { ++others; }
    int roles = 0;
    int others = 0;
    std::int32_t timerName = 0;
  } counter;

  std::vector<std::unique_ptr<simfw::ComponentTemplate>> templates;
  templates.push_back(std::make_unique<Prototypes::RoleBase_Prototype>());
  auto timer = std::make_unique<Prototypes::Timer_Prototype>();
  timer->Get<"name">() = 1300;
  templates.push_back(std::move(timer));
  templates.push_back(std::make_unique<Prototypes::DebugFlag_Prototype>());  // not overridden: no call
  templates.push_back(std::make_unique<simfw::PlainComponentTemplate<simfw::HeapOffset>>("Plain"));
  // The vector holds base pointers, so the choice of overload has to come from each template's own
  // Dispatch.
  for (auto& t : templates) t->Dispatch(counter);
  EXPECT_EQ(counter.roles, 1);
  EXPECT_EQ(counter.timerName, 1300);
  // One and not two: the DebugFlag template goes to the base visitor's overload for its own type
  // and does not fall back to the general one, while the plain template does.
  EXPECT_EQ(counter.others, 1);
}

}  // namespace
}  // namespace Sim
