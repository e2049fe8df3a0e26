/*
 * Pins the ids, sync flags and hashes of the event classes, and how raising one fills a collector.
 * Fixed tables and hand-worked hashes come first, so a renumbered event or a reordered field shows
 * up as a changed constant. The later tests build a frame whose attached services point at a
 * collector, because Raise reaches the collector through the frame. BeginTick has to open a tick
 * on that collector before the raises, and its flag decides whether synced events are accepted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/simfw/frame/EventCollector.h"
#include "platform/simfw/frame/Frame.h"
#include "sim/io/Events.h"
#include "sim/setup/ComponentSetup.h"

namespace Sim {
namespace {

TEST(Events, IdsNamesAndSyncFollowTheEventTable) {
  struct Row {
    int id;
    std::string_view name;
    bool synced;
  };
  const Row rows[] = {
      {EventFSMAnimator::kId, "EventFSMAnimator", EventFSMAnimator::kSynced},
      {EventFSMBallAnimator::kId, "EventFSMBallAnimator", EventFSMBallAnimator::kSynced},
      {EventGameTime::kId, "EventGameTime", EventGameTime::kSynced},
      {EventOpenBall::kId, "EventOpenBall", EventOpenBall::kSynced},
      {EventResetOpenBall::kId, "EventResetOpenBall", EventResetOpenBall::kSynced},
      {EventStartSecondHalf::kId, "EventStartSecondHalf", EventStartSecondHalf::kSynced},
      {EventGameOver::kId, "EventGameOver", EventGameOver::kSynced},
      {EventComeInGoal::kId, "EventComeInGoal", EventComeInGoal::kSynced},
      {EventScore::kId, "EventScore", EventScore::kSynced},
      {EventAssist::kId, "EventAssist", EventAssist::kSynced},
      {EventGiveMeBall::kId, "EventGiveMeBall", EventGiveMeBall::kSynced},
      {EventShowTripOrTrackBallButton::kId, "EventShowTripOrTrackBallButton",
       EventShowTripOrTrackBallButton::kSynced},
      {EventRoleTimeline::kId, "EventRoleTimeline", EventRoleTimeline::kSynced},
      {EventEndTimeline::kId, "EventEndTimeline", EventEndTimeline::kSynced},
  };
  // These literals are written out independently of the classes, so changing an id, a name or a
  // sync flag fails here. The ids have gaps, such as 3 to 5, because only some of the event
  // classes are listed.
  const Row expected[] = {{0, "EventFSMAnimator", true},    {1, "EventFSMBallAnimator", true},
                          {3, "EventGameTime", true},       {5, "EventOpenBall", false},
                          {6, "EventResetOpenBall", false}, {9, "EventStartSecondHalf", true},
                          {10, "EventGameOver", false},     {14, "EventComeInGoal", true},
                          {15, "EventScore", false},        {21, "EventAssist", false},
                          {22, "EventGiveMeBall", false},   {25, "EventShowTripOrTrackBallButton", false},
                          {26, "EventRoleTimeline", true},  {29, "EventEndTimeline", true}};
  // Has to stop the test on a mismatch, since the loop reads both arrays with one index.
  ASSERT_EQ(std::size(rows), std::size(expected));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(rows[i].id, expected[i].id) << expected[i].name;
    EXPECT_EQ(rows[i].synced, expected[i].synced) << expected[i].name;
    EXPECT_EQ(GetEventType(rows[i].id), expected[i].name);
    EXPECT_EQ(GetParentEventID(rows[i].id), -1);
  }
  // Ids run from 0 to 29, so 30 is the first past the end and -1 the first before it; both give an
  // empty name.
  EXPECT_EQ(GetEventType(30), "");
  EXPECT_EQ(GetEventType(-1), "");
}

TEST(Events, HashPrimeIsThePrimeNumberedTwelvePlusTheId) {
  EXPECT_EQ(NthPrime(1), 2U);
  EXPECT_EQ(NthPrime(5), 11U);
  // The 12th, 13th, 26th and 41st primes.
  EXPECT_EQ(EventPrime(0), 37U);
  EXPECT_EQ(EventPrime(1), 41U);
  EXPECT_EQ(EventPrime(14), 101U);
  EXPECT_EQ(EventPrime(29), 179U);
  EXPECT_EQ(EventComeInGoal::kPrime, 101U);
  EXPECT_EQ(EventEndTimeline::kPrime, 179U);
}

TEST(Events, HashStartsFromThePrimeOfTheIdAndFoldsFieldsInOrder) {
  // With no fields to fold, the hash is the prime alone: id 6 takes the 18th prime, 61.
  EXPECT_EQ(EventResetOpenBall{}.Hash(), 61U);
  EXPECT_EQ(EventEndTimeline{}.Hash(), 179U);
  // A zero field still multiplies by 31, so two default fields turn 37 into 37 * 31 * 31 = 35557.
  EXPECT_EQ(EventFSMAnimator{}.Hash(), 37U * 31U * 31U);

  EventScore score;
  score.teamFlag = 1;
  score.score = 4;
  // With prime 103 for id 15 this is (103 * 31 + 1) * 31 + 4 = 99018. Swapping the two fields
  // would give another value.
  EXPECT_EQ(score.Hash(), (EventScore::kPrime * 31U + 1U) * 31U + 4U);

  EventGameTime time;
  // A fixed-point value folds as its high half XOR its low half, here 5 ^ 3 = 6, so the hash is 47
  // * 31 + 6 = 1463.
  time.gameTime = SimFixed{(std::int64_t{5} << 32) | 3};
  EXPECT_EQ(time.Hash(), EventGameTime::kPrime * 31U + (5U ^ 3U));

  EventGiveMeBall call;  // int, int, SimBool
  call.playerRef = 2;
  call.playerId = 1001;
  call.show = SimBool::From(true);
  EXPECT_EQ(call.Hash(), ((EventGiveMeBall::kPrime * 31U + 2U) * 31U + 1001U) * 31U + 1U);
  EventGiveMeBall other = call;
  other.playerRef = 3;
  EXPECT_NE(other.Hash(), call.Hash());
}

using AllEvents =
    std::tuple<EventFSMAnimator, EventFSMBallAnimator, EventChangeAnimatorSpeed, EventGameTime,
               EventOpenBallTime, EventOpenBall, EventResetOpenBall, EventHalfOver, EventHalfOverTime,
               EventStartSecondHalf, EventGameOver, EventGameOverLeaveRoom, EventTeamFlagTip, EventGameResync,
               EventComeInGoal, EventScore, EventFootBallRight, EventShootCount, EventTacklesCount,
               EventTacklesSuccess, EventPassBallSuccess, EventAssist, EventGiveMeBall,
               EventShowOnePassBallLine, EventShowPenaltyZoneTimeOut, EventShowTripOrTrackBallButton,
               EventRoleTimeline, EventGameStartTimeline, EventGoalBirdTimeline, EventEndTimeline>;
// The raise test below covers just the classes in this tuple, so a count that differs from the
// event table's stops the build.
static_assert(std::tuple_size_v<AllEvents> == kEventTypeCount);

template <class E, std::size_t I>
using FieldType = std::remove_cvref_t<decltype(std::declval<E&>().*(std::get<I>(E::Fields()).member))>;

// A value of the n-th field (1-based), apart from every other field's and from the type's zero.
template <class M>
M SampleField(int n) {
  if constexpr (std::is_same_v<M, std::int32_t>) {
    return 1000 + n;
  } else if constexpr (std::is_same_v<M, PlayerSlot>) {
    return PlayerSlot::FromIndex(n);
  } else if constexpr (std::is_same_v<M, SimFixed>) {
    // Sets bits in both halves of the raw value, as the hash reads both.
    return SimFixed{(std::int64_t{n} << 32) | 7};
  } else if constexpr (std::is_same_v<M, SimBool>) {
    return SimBool::From(true);
  } else {
    // Depends on M, so it fires only when an event gains a field of a type with no sample above.
    static_assert(std::is_same_v<M, ComeInGoalInfoData>);
    ComeInGoalInfoData lists;
    // Three offsets within a 16-wide band per field number: n = 1 gives 16, 20 and 24, and n = 2
    // starts at 32.
    lists.comeInGoalDescType.offset.value = 16U * static_cast<std::uint32_t>(n);
    lists.comeInGoalPlayerIdList.offset.value = 16U * static_cast<std::uint32_t>(n) + 4U;
    lists.comeInGoalTimeList.offset.value = 16U * static_cast<std::uint32_t>(n) + 8U;
    return lists;
  }
}

// Raises E with sample fields through the frame into `raised` (one record, reused by every class),
// and the same E into a fresh collector, filled after its raise and sealed: the records must match,
// hash included.
template <class E, std::size_t... I>
void ExpectRaiseHashesAsSealWould(simfw::Frame& frame, simfw::EventCollector& raised,
                                  std::index_sequence<I...>) {
  // Names the event class in failures. A failed ASSERT leaves this function only, so the remaining
  // classes still run.
  SCOPED_TRACE(kEventTypeNames[E::kId]);
  // Opens a verified tick, since synced events are refused on predicted ones. It also has to clear
  // the previous class's record, because the collector has room for one.
  raised.BeginTick(9, true);
  ASSERT_TRUE(Raise<E>(frame, SampleField<FieldType<E, I>>(static_cast<int>(I) + 1)...));
  ASSERT_EQ(raised.Records().size(), 1U);
  const simfw::EventRecord& record = raised.Records()[0];
  // Checked before Seal, so the hash can only come from the raise itself.
  EXPECT_EQ(record.hash, record.type->hash(record.payload));

  simfw::EventCollector filledLater(1);
  filledLater.BeginTick(9, true);
  // Raise without field values returns the event for the caller to fill, so its final hash has to
  // wait for Seal.
  E* event = filledLater.Raise<E>();
  ASSERT_NE(event, nullptr);
  ((event->*std::get<I>(E::Fields()).member = SampleField<FieldType<E, I>>(static_cast<int>(I) + 1)), ...);
  raised.Seal();
  filledLater.Seal();
  const simfw::EventRecord& sealed = filledLater.Records()[0];
  EXPECT_EQ(record.type, sealed.type);
  EXPECT_EQ(record.hash, sealed.hash);
  // Compares the payload beyond E's own fields too, so bytes left in the reused record by an
  // earlier class would show.
  EXPECT_EQ(std::memcmp(record.payload, sealed.payload, sizeof record.payload), 0);
  // An event without fields hashes to its prime whether raised or default, so the inequality holds
  // only for classes with fields.
  if (sizeof...(I) > 0) {
    EXPECT_NE(record.hash, E{}.Hash()) << "fields hashed";
  }
}

// Raise hashes an event as it fills it, Seal only the events filled after their raise.
TEST(Events, RaiseHashesAsSealWouldForEveryEventClass) {
  simfw::ComponentRegistry registry;
  RegisterComponents(registry);
  const simfw::FrameLayout layout(registry, MatchFrameConfig());
  simfw::Frame frame(layout, registry);
  simfw::EventCollector raised(1);
  simfw::FrameServices services;
  services.events = &raised;
  frame.AttachServices(&services);
  // The tuple's values are never read: each sample only supplies its class through decltype, and
  // the fold runs the check once per class in id order.
  std::apply(
      [&](auto... sample) {
        (ExpectRaiseHashesAsSealWould<decltype(sample)>(
             frame, raised,
             std::make_index_sequence<std::tuple_size_v<decltype(decltype(sample)::Fields())>>{}),
         ...);
      },
      AllEvents{});
}

TEST(Events, RaiseGivesFalseWhereTheFrameDoesNotRaise) {
  simfw::ComponentRegistry registry;
  RegisterComponents(registry);
  const simfw::FrameLayout layout(registry, MatchFrameConfig());
  simfw::Frame frame(layout, registry);
  EXPECT_FALSE(Raise<EventScore>(frame, 1, 2)) << "no services";
  simfw::EventCollector events(1);
  simfw::FrameServices services;
  services.events = &events;
  frame.AttachServices(&services);
  events.BeginTick(3, false);
  // The refused event must not use up the single place, or the raise after it would fail.
  EXPECT_FALSE(Raise<EventGameTime>(frame, SimFixed::FromInt(1))) << "synced, predicted tick";
  EXPECT_TRUE(Raise<EventScore>(frame, 1, 2));
  EXPECT_FALSE(Raise<EventScore>(frame, 2, 2)) << "room for 1";
  ASSERT_EQ(events.Records().size(), 1U);
  // Team flag 1 shows that the raise refused for lack of room left the first record as it was.
  EXPECT_EQ(events.Records()[0].As<EventScore>().teamFlag, 1);
}

}  // namespace
}  // namespace Sim
