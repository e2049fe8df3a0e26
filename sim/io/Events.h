/*
 * Defines the simulation's client events as plain structs and gives them one shared way to be
 * filled and hashed. Raise hands the frame a filler that walks E::Fields() and assigns the
 * arguments by position; Hash() walks the same tuple through EventHash, starting from the class's
 * own prime. The order of Fields() therefore fixes both the argument order at the call sites and
 * the identity of an event. An id is also a position in kEventTypeNames, so an id and its name
 * have to move together.
 */
#pragma once
// The simulation's events to the client, ids 0..29. Each class carries its fixed id, whether it is
// synced (raised only on verified ticks, delivered once) and its fields in declaration order; `int`
// fields are signed 32-bit, PlayerSlot fields hold slot + 1, SimFixed times are seconds.
//
// Identity hash (how a re-simulated tick recognises an event it raised before): the (12 + id)-th
// prime (EventPrime), then h = h * 31 + the field's hash for every field in declaration order, in
// wrapping 32-bit arithmetic (EventHash).
#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimEvent.h"
#include "sim/io/ComeInGoalInfoData.h"
#include "sim/record/Record.h"

namespace Sim {

// One past the highest id, and the size of kEventTypeNames. An event added as id 30 needs this
// raised to 31 and its name appended: too many names fail to compile, but too few leave empty
// names at the end without an error.
inline constexpr int kEventTypeCount = 30;

// The n-th prime (1-based: NthPrime(1) is 2), by trial division; for compile-time tables.
[[nodiscard]] constexpr std::uint32_t NthPrime(int n) noexcept {
  // Starts at 1 so that the first step tests 2. An n of zero or less skips the loop and returns 1,
  // which is not a prime.
  std::uint32_t candidate = 1;
  while (n > 0) {
    ++candidate;
    bool prime = true;
    // Divisors above the square root need no test, and the loop ends at the first one that
    // divides. For 2 and 3 it does not run at all, since 2 * 2 is already larger, so both count as
    // primes; for 9 it gets to 3 and rejects it.
    for (std::uint32_t d = 2; d * d <= candidate && prime; ++d) prime = candidate % d != 0;
    // Only primes use up the count, so the loop ends with candidate on the n-th one.
    if (prime) --n;
  }
  return candidate;
}

// Where an event's identity hash starts: the (12 + id)-th prime.
[[nodiscard]] constexpr std::uint32_t EventPrime(int id) noexcept { return NthPrime(12 + id); }

// Reads the event through the member pointers in E::Fields(), so a member missing from that tuple
// would not affect the identity. For two fields a and b the result is prime * 961 + hash(a) * 31 +
// hash(b), modulo 2^32. Raises of one type with equal fields hash alike.
template <class E>
[[nodiscard]] constexpr std::uint32_t EventHash(const E& event) noexcept {
  std::uint32_t h = E::kPrime;
  // The comma fold runs left to right, which gives each field its own power of 31; reordering
  // Fields() therefore changes the hashes. For an empty tuple the fold does nothing and h stays
  // the prime.
  std::apply([&](auto... field) { ((h = h * 31U + FieldHash(event.*field.member)), ...); }, E::Fields());
  return h;
}

// The pattern the other events follow: constants first, then the fields, then Fields() naming them
// in the same order.
struct EventFSMAnimator : simfw::SimEvent {
  static constexpr int kId = 0;
  static constexpr bool kSynced = true;
  // Computed at compile time, so the trial division costs nothing when a tick runs. Id 0 gives the
  // 12th prime, 37, and id 29 the 41st, 179; distinct ids give distinct starting values.
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  PlayerSlot playerRef{};
  std::int32_t state{};
  // Keep this in declaration order. Raise assigns its arguments by this order and EventHash folds
  // in it, so moving an entry changes what existing calls store as well as the hash.
  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &EventFSMAnimator::playerRef),
                           F("state", &EventFSMAnimator::state));
  }
  // Works out to 37 * 961 = 35557, plus 31 times the hash of playerRef, plus the hash of state,
  // wrapped to 32 bits.
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Has no player field, unlike EventFSMAnimator, so the state alone sets one raise apart from
// another: the hash is 41 * 31 = 1271 plus the hash of state.
struct EventFSMBallAnimator : simfw::SimEvent {
  static constexpr int kId = 1;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t state{};
  static constexpr auto Fields() { return std::make_tuple(F("state", &EventFSMBallAnimator::state)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Carries neither a speed nor a player. With no fields to fold in, the hash is the prime itself,
// 43, for every raise.
struct EventChangeAnimatorSpeed : simfw::SimEvent {
  static constexpr int kId = 2;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  static constexpr auto Fields() { return std::tuple<>{}; }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Synced, so a raise on a predicted tick returns false and stores nothing; a caller must not take
// that for a full tick.
struct EventGameTime : simfw::SimEvent {
  static constexpr int kId = 3;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  SimFixed gameTime{};
  static constexpr auto Fields() { return std::make_tuple(F("gameTime", &EventGameTime::gameTime)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Has the same single field as EventGameTime, and only the prime keeps the two apart: at equal
// times the hashes differ by (53 - 47) * 31 = 186.
struct EventOpenBallTime : simfw::SimEvent {
  static constexpr int kId = 4;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  SimFixed gameTime{};
  static constexpr auto Fields() { return std::make_tuple(F("gameTime", &EventOpenBallTime::gameTime)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Not synced, so it can go out on a predicted tick. If the re-simulated tick raises it with the
// other openBall value, the hash is a different one and it counts as another event.
struct EventOpenBall : simfw::SimEvent {
  static constexpr int kId = 5;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  SimBool openBall{};
  static constexpr auto Fields() { return std::make_tuple(F("openBall", &EventOpenBall::openBall)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// No fields: it is a type of its own, with hash 61, and not an EventOpenBall with a false flag.
struct EventResetOpenBall : simfw::SimEvent {
  static constexpr int kId = 6;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  static constexpr auto Fields() { return std::tuple<>{}; }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Carries both scores and the goal data in the event, so a receiver gets them together. A change
// in any of the three between prediction and re-simulation gives the event a new identity.
struct EventHalfOver : simfw::SimEvent {
  static constexpr int kId = 7;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t redScore{};
  std::int32_t blueScore{};
  ComeInGoalInfoData comeInGoalInfoData{};
  static constexpr auto Fields() {
    return std::make_tuple(F("redScore", &EventHalfOver::redScore), F("blueScore", &EventHalfOver::blueScore),
                           F("comeInGoalInfoData", &EventHalfOver::comeInGoalInfoData));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Unlike EventGameTime and EventOpenBallTime this time event is not synced, so predicted ticks can
// raise it; the time is part of the hash, and a corrected time makes a new event.
struct EventHalfOverTime : simfw::SimEvent {
  static constexpr int kId = 8;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  SimFixed time{};
  static constexpr auto Fields() { return std::make_tuple(F("time", &EventHalfOverTime::time)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Synced and without fields, so its hash is 73 at every raise and Raise takes nothing but the
// frame.
struct EventStartSecondHalf : simfw::SimEvent {
  static constexpr int kId = 9;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  static constexpr auto Fields() { return std::tuple<>{}; }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Same three fields in the same order as EventHalfOver. For equal contents the primes 79 and 67
// still keep the hashes apart, by 12 * 31^3 = 357492.
struct EventGameOver : simfw::SimEvent {
  static constexpr int kId = 10;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t redScore{};
  std::int32_t blueScore{};
  ComeInGoalInfoData comeInGoalInfoData{};
  static constexpr auto Fields() {
    return std::make_tuple(F("redScore", &EventGameOver::redScore), F("blueScore", &EventGameOver::blueScore),
                           F("comeInGoalInfoData", &EventGameOver::comeInGoalInfoData));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Separate from EventGameOver and without its scores; the hash is the bare prime, 83.
struct EventGameOverLeaveRoom : simfw::SimEvent {
  static constexpr int kId = 11;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  static constexpr auto Fields() { return std::tuple<>{}; }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// playerRef is a plain signed integer here, not a PlayerSlot as in EventFSMAnimator, so the type
// does not promise the slot + 1 form. Check the raising code before using it as a slot.
struct EventTeamFlagTip : simfw::SimEvent {
  static constexpr int kId = 12;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t playerRef{};
  std::int32_t teamFlag{};
  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &EventTeamFlagTip::playerRef),
                           F("teamFlag", &EventTeamFlagTip::teamFlag));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Starts with the two fields of EventTeamFlagTip, playerRef again a plain integer, and adds
// teamIndex. The third field moves the prime's weight from 31^2 to 31^3, so the hash begins at 97
// * 29791 = 2889727.
struct EventGameResync : simfw::SimEvent {
  static constexpr int kId = 13;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t playerRef{};
  std::int32_t teamFlag{};
  std::int32_t teamIndex{};
  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &EventGameResync::playerRef),
                           F("teamFlag", &EventGameResync::teamFlag),
                           F("teamIndex", &EventGameResync::teamIndex));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Synced, while EventFootBallRight has the same two fields and is not. For equal values the two
// hashes differ by (107 - 101) * 961 = 5766.
struct EventComeInGoal : simfw::SimEvent {
  static constexpr int kId = 14;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t teamFlag{};
  std::int32_t playerId{};
  static constexpr auto Fields() {
    return std::make_tuple(F("teamFlag", &EventComeInGoal::teamFlag),
                           F("playerId", &EventComeInGoal::playerId));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// The score is part of the identity: if a re-simulated tick arrives at another score for the same
// teamFlag, it raises a different event from the predicted one.
struct EventScore : simfw::SimEvent {
  static constexpr int kId = 15;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t teamFlag{};
  std::int32_t score{};
  static constexpr auto Fields() {
    return std::make_tuple(F("teamFlag", &EventScore::teamFlag), F("score", &EventScore::score));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Takes teamFlag before playerId, as EventComeInGoal does. Both are signed 32-bit, so arguments
// given in the wrong order still compile.
struct EventFootBallRight : simfw::SimEvent {
  static constexpr int kId = 16;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t teamFlag{};
  std::int32_t playerId{};
  static constexpr auto Fields() {
    return std::make_tuple(F("teamFlag", &EventFootBallRight::teamFlag),
                           F("playerId", &EventFootBallRight::playerId));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Holds no count, only the player, so equal raises for one player share a hash: 109 * 31 = 3379
// plus the hash of playerId.
struct EventShootCount : simfw::SimEvent {
  static constexpr int kId = 17;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t playerId{};
  static constexpr auto Fields() { return std::make_tuple(F("playerId", &EventShootCount::playerId)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Like EventShootCount it names only the player and holds no total; its hash starts from 113
// instead of 109.
struct EventTacklesCount : simfw::SimEvent {
  static constexpr int kId = 18;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t playerId{};
  static constexpr auto Fields() { return std::make_tuple(F("playerId", &EventTacklesCount::playerId)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Has the same single field as EventTacklesCount but its own id, so a tick that raises both for
// one player yields two different identities.
struct EventTacklesSuccess : simfw::SimEvent {
  static constexpr int kId = 19;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t playerId{};
  static constexpr auto Fields() { return std::make_tuple(F("playerId", &EventTacklesSuccess::playerId)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Holds two team flags beside the player. They have the same type and sit next to each other, so
// take care to pass prePlayerTeamFlag before curPlayerTeamFlag.
struct EventPassBallSuccess : simfw::SimEvent {
  static constexpr int kId = 20;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t playerId{};
  std::int32_t prePlayerTeamFlag{};
  std::int32_t curPlayerTeamFlag{};
  static constexpr auto Fields() {
    return std::make_tuple(F("playerId", &EventPassBallSuccess::playerId),
                           F("prePlayerTeamFlag", &EventPassBallSuccess::prePlayerTeamFlag),
                           F("curPlayerTeamFlag", &EventPassBallSuccess::curPlayerTeamFlag));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// The member and its name string both read platerId, so code that looks the field up by name has
// to use this spelling.
struct EventAssist : simfw::SimEvent {
  static constexpr int kId = 21;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t platerId{};
  static constexpr auto Fields() { return std::make_tuple(F("platerId", &EventAssist::platerId)); }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Carries playerRef and playerId as two separate integers, in that order. show is hashed too, so
// showing and hiding for the same player are different events.
struct EventGiveMeBall : simfw::SimEvent {
  static constexpr int kId = 22;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t playerRef{};
  std::int32_t playerId{};
  SimBool show{};
  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &EventGiveMeBall::playerRef),
                           F("playerId", &EventGiveMeBall::playerId), F("show", &EventGiveMeBall::show));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// playerRef is a PlayerSlot here, where EventGiveMeBall has a plain integer; a reader has to take
// 1 off to get the 0-based slot.
struct EventShowOnePassBallLine : simfw::SimEvent {
  static constexpr int kId = 23;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  PlayerSlot playerRef{};
  SimBool show{};
  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &EventShowOnePassBallLine::playerRef),
                           F("show", &EventShowOnePassBallLine::show));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Because time is hashed, raises for one player with different times are separate events and do
// not replace one another by hash.
struct EventShowPenaltyZoneTimeOut : simfw::SimEvent {
  static constexpr int kId = 24;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  PlayerSlot playerRef{};
  SimFixed time{};
  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &EventShowPenaltyZoneTimeOut::playerRef),
                           F("time", &EventShowPenaltyZoneTimeOut::time));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// A single flag carries the choice, and both of its values are raised as this same type; the hash
// is what separates them for one player.
struct EventShowTripOrTrackBallButton : simfw::SimEvent {
  static constexpr int kId = 25;
  static constexpr bool kSynced = false;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  PlayerSlot playerRef{};
  SimBool showTripBallButton{};
  static constexpr auto Fields() {
    return std::make_tuple(F("playerRef", &EventShowTripOrTrackBallButton::playerRef),
                           F("showTripBallButton", &EventShowTripOrTrackBallButton::showTripBallButton));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Ids 26 to 29 are all synced, so none of these timeline events goes out on a predicted tick.
struct EventRoleTimeline : simfw::SimEvent {
  static constexpr int kId = 26;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t playerId{};
  std::int32_t playIndex{};
  SimBool og{};
  static constexpr auto Fields() {
    return std::make_tuple(F("playerId", &EventRoleTimeline::playerId),
                           F("playIndex", &EventRoleTimeline::playIndex), F("og", &EventRoleTimeline::og));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// No fields, so the hash is the prime 167 at every raise and the tick has to be known from
// elsewhere.
struct EventGameStartTimeline : simfw::SimEvent {
  static constexpr int kId = 27;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  static constexpr auto Fields() { return std::tuple<>{}; }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Puts teamFlag before playerId, as EventComeInGoal does, and adds comeInGoal. Raises that differ
// only in that last flag still hash apart, since it goes in with weight 1.
struct EventGoalBirdTimeline : simfw::SimEvent {
  static constexpr int kId = 28;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  std::int32_t teamFlag{};
  std::int32_t playerId{};
  SimBool comeInGoal{};
  static constexpr auto Fields() {
    return std::make_tuple(F("teamFlag", &EventGoalBirdTimeline::teamFlag),
                           F("playerId", &EventGoalBirdTimeline::playerId),
                           F("comeInGoal", &EventGoalBirdTimeline::comeInGoal));
  }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Holds the last id, so its prime is the largest in use, 179; the hash is that number, as there
// are no fields.
struct EventEndTimeline : simfw::SimEvent {
  static constexpr int kId = 29;
  static constexpr bool kSynced = true;
  static constexpr std::uint32_t kPrime = EventPrime(kId);
  static constexpr auto Fields() { return std::tuple<>{}; }
  [[nodiscard]] std::uint32_t Hash() const noexcept { return EventHash(*this); }
};

// Raises an event of type E with its fields in declaration order, hashed as it is filled; false when
// the frame does not raise it (a synced event on a predicted tick, or no room left in the tick).
// Always inlined: a tick raises some twenty, and a call costs about as much as the raise.
template <class E, class... Values>
[[gnu::always_inline]] inline bool Raise(simfw::Frame& frame, Values... values) noexcept {
  // Checks the count only. Raise<EventScore>(frame, score, teamFlag) would compile, as both fields
  // are signed 32-bit, and each number would land in the other field.
  static_assert(sizeof...(Values) == std::tuple_size_v<decltype(E::Fields())>, "give every field");
  // The filler captures the arguments by reference, so it may run only during this call and must
  // not be kept.
  return frame.RaiseEvent<E>([&](E& event) {
    // Both packs expand in step: the first argument goes to the first entry of Fields(), the
    // second to the second.
    std::apply([&](auto... field) { ((event.*field.member = values), ...); }, E::Fields());
  });
}

// Class names by id.
inline constexpr std::array<std::string_view, kEventTypeCount> kEventTypeNames{
    "EventFSMAnimator",
    "EventFSMBallAnimator",
    "EventChangeAnimatorSpeed",
    "EventGameTime",
    "EventOpenBallTime",
    "EventOpenBall",
    "EventResetOpenBall",
    "EventHalfOver",
    "EventHalfOverTime",
    "EventStartSecondHalf",
    "EventGameOver",
    "EventGameOverLeaveRoom",
    "EventTeamFlagTip",
    "EventGameResync",
    "EventComeInGoal",
    "EventScore",
    "EventFootBallRight",
    "EventShootCount",
    "EventTacklesCount",
    "EventTacklesSuccess",
    "EventPassBallSuccess",
    "EventAssist",
    "EventGiveMeBall",
    "EventShowOnePassBallLine",
    "EventShowPenaltyZoneTimeOut",
    "EventShowTripOrTrackBallButton",
    "EventRoleTimeline",
    "EventGameStartTimeline",
    "EventGoalBirdTimeline",
    "EventEndTimeline"};

// The class name of an event id; empty (and an error logged naming "eventID") outside 0..29.
[[nodiscard]] std::string_view GetEventType(int eventId) noexcept;
// No event class derives from another.
[[nodiscard]] constexpr int GetParentEventID(int) noexcept { return -1; }

}  // namespace Sim
