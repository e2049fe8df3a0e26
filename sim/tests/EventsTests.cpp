#include <gtest/gtest.h>

#include "sim/io/Events.h"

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
  const Row expected[] = {{0, "EventFSMAnimator", true},    {1, "EventFSMBallAnimator", true},
                          {3, "EventGameTime", true},       {5, "EventOpenBall", false},
                          {6, "EventResetOpenBall", false}, {9, "EventStartSecondHalf", true},
                          {10, "EventGameOver", false},     {14, "EventComeInGoal", true},
                          {15, "EventScore", false},        {21, "EventAssist", false},
                          {22, "EventGiveMeBall", false},   {25, "EventShowTripOrTrackBallButton", false},
                          {26, "EventRoleTimeline", true},  {29, "EventEndTimeline", true}};
  ASSERT_EQ(std::size(rows), std::size(expected));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(rows[i].id, expected[i].id) << expected[i].name;
    EXPECT_EQ(rows[i].synced, expected[i].synced) << expected[i].name;
    EXPECT_EQ(GetEventType(rows[i].id), expected[i].name);
    EXPECT_EQ(GetParentEventID(rows[i].id), -1);
  }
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
  EXPECT_EQ(EventResetOpenBall{}.Hash(), 61U);
  EXPECT_EQ(EventEndTimeline{}.Hash(), 179U);
  EXPECT_EQ(EventFSMAnimator{}.Hash(), 37U * 31U * 31U);

  EventScore score;
  score.teamFlag = 1;
  score.score = 4;
  EXPECT_EQ(score.Hash(), (EventScore::kPrime * 31U + 1U) * 31U + 4U);

  EventGameTime time;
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

}  // namespace
}  // namespace Sim
