/*
 * Checks the path of a player's input: packed into a 641-bit record, decoded and validated,
 * limited, and stored in the frame, where the call button's press and release ticks are kept.
 * Several tests hold a fast path against a plain one: WriteExchange and ReadExchange stand for the
 * general bit stream, ReferenceLimit for the limits, and SetPlayerInput for what a tick must leave
 * in a slot. The random sweeps start from fixed seeds, so a failure repeats. The last tests cover
 * the input held over between ticks and the byte form of RuntimePlayer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/fixed/WideMath.h"
#include "platform/simfw/assets/SimBitStream.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/session/PlayerRecordFormat.h"
#include "platform/simfw/session/TickSimulator.h"
#include "sim/io/HeldInput.h"
#include "sim/io/Input.h"
#include "sim/io/RuntimePlayer.h"
#include "sim/setup/ComponentSetup.h"

namespace Sim {
namespace {

// Takes the stored integer, not a whole number: 65536 raw is 1, so 32768 is one half.
constexpr SimFixed Raw(std::int64_t raw) { return SimFixed{raw}; }
// Accepts any integer, so that tests can also build booleans such as 2, which validation must
// refuse.
constexpr SimBool B(int v) { return SimBool{v}; }

using simfw::SimButton;

// The arguments follow the member order of SimButton: release, press, current.
void ExpectTicks(const SimButton& button, std::int32_t release, std::int32_t press, std::int32_t current) {
  EXPECT_EQ(button.releaseTick, release);
  EXPECT_EQ(button.pressTick, press);
  EXPECT_EQ(button.currentTick, current);
}

// The same Serialize call writes here and reads in ReadExchange; the kind of stream decides. The
// bit count is checked on each write, so a field added without a matching kExchangeBits fails in
// every test that writes a record.
std::vector<std::uint8_t> WriteExchange(Input input) {
  std::vector<std::uint8_t> bytes;
  auto stream = simfw::SimBitStream::Writer(bytes);
  input.Serialize(stream);
  EXPECT_EQ(stream.BitPosition(), static_cast<std::size_t>(Input::kExchangeBits));
  return bytes;
}

// The verdict needs both halves: IsValid judges the values, stream.Ok() whether the buffer held
// enough bits. Without a valid pointer the verdict is dropped and the record is returned as read.
Input ReadExchange(const std::vector<std::uint8_t>& bytes, bool* valid = nullptr) {
  auto stream = simfw::SimBitStream::Reader(bytes);
  Input input{};
  input.Serialize(stream);
  if (valid != nullptr) *valid = input.IsValid() && stream.Ok();
  return input;
}

TEST(Input, ExchangeRoundTripIsBitExact) {
  Input allFlags{};
  for (SimBool* flag : {&allFlags.Run, &allFlags.interception, &allFlags.kickDown, &allFlags.kickTouch,
                        &allFlags.kickUp, &allFlags.passBall, &allFlags.saveBall, &allFlags.shootBall,
                        &allFlags.trackBall, &allFlags.tripBall}) {
    *flag = B(1);
  }
  allFlags.shootScale = SimFixed::kOne;
  // Pressed at tick 7 after a release at tick 3, so it counts as held. These ticks do not cross
  // the wire.
  allFlags.GiveMeBall = SimButton{3, 7, 7};  // held
  // The largest and smallest raws, and -1 with all 64 bits set, would show a lost sign or a field
  // cut short.
  Input extremes{};
  extremes.MoveDir = {SimFixed::kMax, SimFixed::kMin};
  extremes.ShootDir = {Raw(-1), Raw(1)};
  extremes.shootScale = SimFixed::kMin;
  Input unit{};
  unit.MoveDir = {SimFixed::kOne, -SimFixed::kOne};
  unit.ShootDir = {-SimFixed::kOne, SimFixed::kZero};
  unit.passBall = B(1);

  for (const Input& original : {allFlags, extremes, unit}) {
    const auto bytes = WriteExchange(original);
    // 641 bits fill 80 bytes and one bit of the 81st.
    ASSERT_EQ(bytes.size(), 81U);  // 641 bits
    bool valid = false;
    const Input back = ReadExchange(bytes, &valid);
    ASSERT_TRUE(valid);
    Input expected = original;
    // Only the held state is sent, so the reader rebuilds the button's ticks from that one bit.
    // The record read back therefore equals the original with its button passed through FromHeld.
    expected.GiveMeBall = SimButton::FromHeld(original.GiveMeBall.IsHeld());
    EXPECT_EQ(back, expected);
    EXPECT_EQ(WriteExchange(back), bytes);
  }
}

// Ten booleans of 32 bits take bits 0 to 319, shootScale 320 to 383, the button bit 384, MoveDir
// 385 to 512 and ShootDir 513 to 640. The single button bit shifts everything after it off the
// byte boundary.
TEST(Input, ExchangeLayoutPutsFieldsInWireOrder) {
  Input input{};
  input.Run = B(1);       // bit 0
  input.tripBall = B(1);  // bits 288..319
  input.shootScale = Raw(0x123);
  input.GiveMeBall = SimButton{0, 5, 5};
  input.ShootDir.y = Raw(-1);  // the last 64 bits
  const auto bytes = WriteExchange(input);
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[36], 0x01);  // tripBall starts at bit 288
  // The low byte comes first: 0x123 is written as 0x23, then 0x01.
  EXPECT_EQ(bytes[40], 0x23);  // shootScale at bit 320
  EXPECT_EQ(bytes[41], 0x01);
  EXPECT_EQ(bytes[48], 0x01);  // the button bit at 384
  // Bit 576, the lowest of this byte, is still the top bit of ShootDir.x, which is 0; the seven
  // bits above it are ones, which gives 0xFE.
  EXPECT_EQ(bytes[72], 0xFE);  // ShootDir.y begins at bit 577: its low 7 bits
  EXPECT_EQ(bytes[80], 0x01);  // ... and its top bit is bit 640
}

TEST(Input, AllZeroRecordReadsBackAsAReleasedButton) {
  const auto bytes = WriteExchange(Input{});
  for (std::uint8_t b : bytes) EXPECT_EQ(b, 0);
  const Input back = ReadExchange(bytes);
  // A button that is not held is rebuilt with its release at tick 1 after its press at tick 0,
  // which differs from the all-zero button that was written.
  ExpectTicks(back.GiveMeBall, 1, 0, 1);
  EXPECT_FALSE(back.GiveMeBall.IsHeld());
  Input rest = back;
  // With the button reset, the remaining fields must equal the default record.
  rest.GiveMeBall = {};
  EXPECT_EQ(rest, Input{});
}

TEST(Input, RejectsBadBooleansAndShortBuffers) {
  auto bytes = WriteExchange(Input{});
  // The second boolean starts at bit 32, so its low byte is byte 4.
  bytes[4] = 2;  // interception = 2
  bool valid = true;
  ReadExchange(bytes, &valid);
  EXPECT_FALSE(valid);

  // 80 bytes hold 640 bits, one short of the record.
  const std::vector<std::uint8_t> shortBytes(80, 0);
  ReadExchange(shortBytes, &valid);
  EXPECT_FALSE(valid);
}

// Each boolean, alone at 1, is valid; any other bit in it is stray, whichever boolean holds it.
TEST(Input, IsValidFindsAStrayBitInAnyBoolean) {
  const auto flags = {&Input::Run,       &Input::interception, &Input::kickDown,  &Input::kickTouch,
                      &Input::kickUp,    &Input::passBall,     &Input::saveBall,  &Input::shootBall,
                      &Input::trackBall, &Input::tripBall};
  for (SimBool Input::*flag : flags) {
    Input input{};
    // All 64 bits are set right behind the last boolean, so a check that reads too far would
    // refuse a good record.
    input.shootScale = Raw(-1);  // bits past the booleans are not theirs
    (input.*flag).value = 1;
    EXPECT_TRUE(input.IsValid());
    // A stray bit alone, one beside the valid bit, all bits, one in the second byte and the sign
    // bit.
    for (const std::int32_t stray : {2, 3, -1, 0x100, INT32_MIN}) {
      (input.*flag).value = stray;
      EXPECT_FALSE(input.IsValid()) << stray;
    }
  }
}

TEST(Input, SetPlayerInputKeepsTheCallButtonsPressAndReleaseTicks) {
  simfw::ComponentRegistry registry;
  RegisterComponents(registry);
  // The registry is filled before the layout is built from it, and the frame is built from both.
  const simfw::FrameLayout layout(registry, MatchFrameConfig());
  simfw::Frame frame(layout, registry);
  // One tick of the script: whether the button arrives held, then the ticks and the three answers
  // expected from the stored button. At tick 4 the press is still that of tick 3, so the button is
  // down but no longer newly pressed.
  struct Step {
    std::int32_t tick;
    bool held;
    std::int32_t release, press;
    bool down, pressed, released;
  };
  // A press in the very first tick (both ticks 0) is recorded; with both ticks still 0 the next held
  // tick records the press again. Holding records one press; releasing records the release tick.
  const Step steps[] = {
      {0, true, 0, 0, false, false, false}, {1, true, 0, 1, true, true, false},
      {2, false, 2, 1, false, false, true}, {3, true, 2, 3, true, true, false},
      {4, true, 2, 3, true, false, false},  {5, true, 2, 3, true, false, false},
      {6, false, 6, 3, false, false, true}, {7, false, 6, 3, false, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tick);
    // The stored ticks come from the frame's tick, so it has to be set before SetPlayerInput.
    frame.Globals().tick = step.tick;
    Input incoming{};
    incoming.Run = B(1);
    incoming.MoveDir = {Raw(step.tick), Raw(-step.tick)};
    // FromHeld carries ticks of its own, but the store uses only the held state: the release at
    // tick 6 is stored as 6, whatever ticks the incoming button has.
    incoming.GiveMeBall = SimButton::FromHeld(step.held);
    // Slot 19 is the last one; 20 and -1 are refused below.
    ASSERT_TRUE(SetPlayerInput(frame, 19, incoming));
    const Input& stored = *GetPlayerInput(frame, 19);
    ExpectTicks(stored.GiveMeBall, step.release, step.press, step.tick);
    EXPECT_EQ(stored.GiveMeBall.IsHeld(), step.down);
    EXPECT_EQ(stored.GiveMeBall.WasPressed(), step.pressed);
    EXPECT_EQ(stored.GiveMeBall.WasReleased(), step.released);
    EXPECT_EQ(stored.MoveDir, incoming.MoveDir);
    EXPECT_TRUE(stored.Run);
  }
  EXPECT_FALSE(SetPlayerInput(frame, 20, Input{}));
  EXPECT_FALSE(SetPlayerInput(frame, -1, Input{}));
  EXPECT_EQ(GetPlayerInput(frame, 20), nullptr);
}

TEST(Input, SetPlayerInputLimitsDirectionsToUnitLengthAndTheShotScaleTo01) {
  simfw::ComponentRegistry registry;
  RegisterComponents(registry);
  const simfw::FrameLayout layout(registry, MatchFrameConfig());
  simfw::Frame frame(layout, registry);
  constexpr std::int64_t kMax = INT64_MAX;
  struct Case {
    SimVector2 dir;
    SimVector2 stored;
    SimFixed scale;
    SimFixed storedScale;
  };
  // Worked case: (3, 4) has length 5, so it becomes (0.6, 0.8), in raws 39321.6 and 52428.8,
  // stored rounded as 39322 and 52429. The last two cases use components whose squares do not fit
  // in 64 bits, and INT64_MIN, which has no positive counterpart.
  const Case cases[] = {
      {{Raw(39321), Raw(-26214)}, {Raw(39321), Raw(-26214)}, Raw(32768), Raw(32768)},  // inside: kept
      {{Raw(65536), Raw(0)}, {Raw(65536), Raw(0)}, Raw(65536), Raw(65536)},            // length 1: kept
      {{Raw(3 * 65536), Raw(4 * 65536)}, {Raw(39322), Raw(52429)}, Raw(-1), Raw(0)},   // 5: scaled to 1
      {{Raw(kMax), Raw(kMax)}, {Raw(46341), Raw(46341)}, Raw(kMax), Raw(65536)},       // no overflow
      {{Raw(-kMax - 1), Raw(0)}, {Raw(-65536), Raw(0)}, Raw(-kMax - 1), Raw(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir.x.raw);
    Input incoming{};
    incoming.MoveDir = c.dir;
    // The same case with its axes exchanged, so both directions and both components meet each
    // value.
    incoming.ShootDir = {c.dir.y, c.dir.x};
    incoming.shootScale = c.scale;
    ASSERT_TRUE(SetPlayerInput(frame, 3, incoming));
    const Input& stored = *GetPlayerInput(frame, 3);
    EXPECT_EQ(stored.MoveDir, c.stored);
    EXPECT_EQ(stored.ShootDir, (SimVector2{c.stored.y, c.stored.x}));
    EXPECT_EQ(stored.shootScale, c.storedScale);
  }
}

// The limits in their plain form: the oracle for LimitInput's narrow-raw path.
Input ReferenceLimit(Input input) {
  // Scales only what is longer than 1; a half-pushed stick keeps its length.
  const auto unit = [](SimVector2 v) { return v.MagnitudeExceeds(SimFixed::kOne) ? v.Normalized() : v; };
  input.pad = 0;
  input.MoveDir = unit(input.MoveDir);
  input.ShootDir = unit(input.ShootDir);
  input.shootScale = SimFixed::Clamp01(input.shootScale);
  return input;
}

TEST(Input, LimitInputMatchesThePlainLimits) {
  constexpr std::int64_t kNarrow = std::int64_t{1} << 31;
  // The values sit on both sides of a limit. (46340, 46340) is just inside the unit circle and
  // (46341, 46341) just outside; (65536, 362) is shorter than 65537 raws and (65536, 363) longer.
  // The values around 2^31 and at the ends of the 64-bit range try the change between narrow and
  // wide raws.
  const std::int64_t edges[] = {0,          1,           -1,         46340,      46341,     -46341,
                                65535,      65536,       -65536,     65537,      -65537,    362,
                                363,        131072,      kNarrow - 1, -(kNarrow - 1), kNarrow, -kNarrow,
                                INT64_MAX,  INT64_MIN,   INT64_MIN + 1};
  std::vector<SimVector2> vectors;
  for (const std::int64_t x : edges) {
    for (const std::int64_t y : edges) vectors.push_back({Raw(x), Raw(y)});
  }
  std::mt19937_64 random(1);
  // A generator of its own, so the draws near the rim do not shift the sequence of the other one.
  std::mt19937_64 nearRim(2);
  // Gives a raw from -bound to bound, both included: the remainder runs from 0 to twice the bound
  // before the bound is taken off.
  const auto within = [&](std::int64_t bound) {
    return Raw(static_cast<std::int64_t>(random() % (2 * static_cast<std::uint64_t>(bound) + 1)) - bound);
  };
  for (int i = 0; i < 20000; ++i) {
    vectors.push_back({within(3 * 65536), within(3 * 65536)});                  // sticks and aims
    vectors.push_back({within(kNarrow + 8), within(kNarrow + 8)});              // either side of 2^31
    vectors.push_back({Raw(static_cast<std::int64_t>(random())), within(65536)});  // anywhere
    // Just past the unit circle: the shortest sticks that are scaled.
    const auto x = static_cast<std::int64_t>(nearRim() % 65538);
    // x is at most 65537, so the difference under the root cannot go below zero. For x = 0 the
    // root is 65537 and y falls in 65537 to 65540; for x = 65537 it falls in 0 to 3.
    const auto y = static_cast<std::int64_t>(simfw::detail::Isqrt(std::uint64_t{65537} * 65537 - static_cast<std::uint64_t>(x * x))) +
                   static_cast<std::int64_t>(nearRim() % 4);
    const std::int64_t sign = nearRim() % 2 == 0 ? 1 : -1;
    vectors.push_back({Raw(sign * x), Raw(-sign * y)});
  }
  for (std::size_t i = 0; i < vectors.size(); ++i) {
    Input input{};
    input.MoveDir = vectors[i];
    // The second component comes from another vector, so the aim also gets pairs that mix the
    // groups above.
    input.ShootDir = {vectors[i].y, vectors[(i * 7) % vectors.size()].x};
    // The random shift spreads the scale over all magnitudes, from the full 64 bits down to 0 or
    // -1, instead of nearly always far outside 0 to 1.
    input.shootScale = Raw(static_cast<std::int64_t>(random()) >> (random() % 64));
    input.pad = static_cast<std::int32_t>(random() % 2);
    const Input expected = ReferenceLimit(input);
    LimitInput(input);
    ASSERT_EQ(input, expected) << vectors[i].x.raw << ", " << vectors[i].y.raw;
  }
}

// A random record: booleans mostly 0 / 1 (now and then 2, which is invalid), raws anywhere.
Input RandomRecord(std::mt19937_64& random) {
  Input input{};
  // One boolean in 64 is a 2, so with ten of them about 85 percent of the records are valid.
  for (SimBool* flag : {&input.Run, &input.interception, &input.kickDown, &input.kickTouch, &input.kickUp,
                        &input.passBall, &input.saveBall, &input.shootBall, &input.trackBall, &input.tripBall}) {
    *flag = B(random() % 64 == 0 ? 2 : static_cast<int>(random() % 2));
  }
  input.shootScale = Raw(static_cast<std::int64_t>(random()));
  input.GiveMeBall = SimButton::FromHeld(random() % 2 == 0);
  // Braces evaluate their elements from left to right, so the same seed gives the same record with
  // every compiler.
  input.MoveDir = {Raw(static_cast<std::int64_t>(random())), Raw(static_cast<std::int64_t>(random()))};
  input.ShootDir = {Raw(static_cast<std::int64_t>(random())), Raw(static_cast<std::int64_t>(random()))};
  return input;
}

// The tick's codec (the sized stream) against the general bit stream: the same bytes for every
// record, and the same verdict and record for every buffer, damaged ones included.
TEST(Input, TickCodecMatchesTheGeneralStream) {
  const simfw::PlayerRecordFormat format = simfw::InputFormatOf<Input>();
  // Mirrors the contract of format.decode: the buffer must end exactly with the record and the
  // values must be valid. out is written only on success.
  const auto generalDecode = [](std::span<const std::uint8_t> bytes, Input& out) {
    auto in = simfw::SimBitStream::Reader(bytes);
    Input record{};
    record.Serialize(in);
    if (!in.FinishedExactly() || !record.IsValid()) return false;
    out = record;
    return true;
  };
  std::mt19937_64 random(641);
  int valid = 0;
  for (int round = 0; round < 3000; ++round) {
    const Input original = RandomRecord(random);
    // Has room for the longest damaged length below: 81 + 1 + 39 is 121 bytes.
    std::array<std::uint8_t, 128> bytes{};
    std::size_t length = 0;
    ASSERT_TRUE(format.encode(reinterpret_cast<const std::byte*>(&original), bytes, length));
    const auto general = WriteExchange(original);
    ASSERT_EQ(length, general.size());
    ASSERT_TRUE(std::equal(general.begin(), general.end(), bytes.begin())) << round;

    std::size_t size = length;
    // A quarter of the rounds stays undamaged. The others get one flipped bit, one of the seven
    // unused bits of the last byte set, or a length that is one byte short or 1 to 40 bytes too
    // long. A flipped bit can still leave a valid record, so the general stream decides what to
    // expect.
    switch (round % 4) {
      case 1: bytes[random() % length] ^= static_cast<std::uint8_t>(1U << (random() % 8)); break;
      case 2: bytes[80] |= static_cast<std::uint8_t>(2U << (random() % 7)); break;  // a padding bit
      case 3: size = random() % 2 == 0 ? length - 1 : length + 1 + random() % 40; break;
      default: break;
    }
    const std::span<const std::uint8_t> sent(bytes.data(), size);
    Input expected{};
    Input decoded{};
    const bool expectedValid = generalDecode(sent, expected);
    ASSERT_EQ(format.decode(sent, reinterpret_cast<std::byte*>(&decoded)), expectedValid) << round;
    if (expectedValid) {
      EXPECT_EQ(decoded, expected) << round;
      ++valid;
    }
  }
  // The 750 undamaged rounds alone give about 640 valid records; without this count, a sweep that
  // refused everything would pass.
  EXPECT_GT(valid, 500) << "the sweep reaches valid records";
}

// The tick's encoder over buffers that held anything: the general stream's bytes and zeros after
// them when the record fits (in place or through its own room), all zeros and false when it does not.
TEST(Input, TickEncoderOverwritesAnyBufferItFits) {
  const simfw::PlayerRecordFormat format = simfw::InputFormatOf<Input>();
  std::mt19937_64 random(81);
  // No room at all, one byte too few, an exact fit, and then growing room behind the record.
  for (const std::size_t capacity : {std::size_t{0}, std::size_t{80}, std::size_t{81}, std::size_t{88},
                                     std::size_t{89}, std::size_t{90}, std::size_t{128}}) {
    for (int round = 0; round < 50; ++round) {
      const Input original = RandomRecord(random);
      std::vector<std::uint8_t> bytes(capacity);
      // The low bit makes each byte nonzero, so a byte the encoder leaves alone cannot pass for a
      // cleared one.
      for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random() | 1U);
      std::size_t length = 0;
      const bool fits = format.encode(reinterpret_cast<const std::byte*>(&original), bytes, length);
      ASSERT_EQ(fits, capacity >= 81) << capacity;
      std::vector<std::uint8_t> expected(capacity, 0);
      if (fits) {
        const auto general = WriteExchange(original);
        ASSERT_EQ(length, general.size());
        std::copy(general.begin(), general.end(), expected.begin());
      }
      ASSERT_EQ(bytes, expected) << capacity << " round " << round;
    }
  }
}

// The tick's steps (limits once, then the store; the store of empty slots, several at once) leave
// exactly what SetPlayerInput leaves, over every kind of stored button history and record, and
// touch no other slot.
TEST(Input, TickStoreStepsMatchSetPlayerInput) {
  const simfw::PlayerRecordFormat format = simfw::InputFormatOf<Input>();
  simfw::ComponentRegistry registry;
  RegisterComponents(registry);
  const simfw::FrameLayout layout(registry, MatchFrameConfig());
  // One frame gets the steps of the tick, the other SetPlayerInput; both start each round from the
  // same records and tick.
  simfw::Frame stepped(layout, registry);
  simfw::Frame set(layout, registry);
  std::mt19937_64 random(20);
  // Copies the records of all slots, so a write to a wrong slot shows up as well.
  const auto table = [](simfw::Frame& frame) {
    std::vector<Input> records;
    for (int slot = 0; slot < simfw::kMaxPlayers; ++slot) records.push_back(*GetPlayerInput(frame, slot));
    return records;
  };
  for (int round = 0; round < 400; ++round) {
    std::vector<Input> before;
    for (int slot = 0; slot < simfw::kMaxPlayers; ++slot) {
      const auto release = static_cast<std::int32_t>(random() % 50);
      const auto press = static_cast<std::int32_t>(random() % 50);
      before.push_back(RandomRecord(random));
      // Both ticks are drawn from 0 to 49, which gives held, released and equal histories; every
      // fifth slot has the default button. The current tick is round, one before the tick set in
      // the frames below.
      before.back().GiveMeBall = (round + slot) % 5 == 0 ? SimButton{} : SimButton{release, press, round};
    }
    const bool none = round % 3 == 0;
    Input incoming = none ? Input{} : RandomRecord(random);
    if (!none && round % 2 == 0) {  // directions near the unit circle too
      incoming.MoveDir = {Raw(static_cast<std::int64_t>(random() % 140000) - 70000), Raw(65536)};
      // With x at 46341, a y up to 46340 lies inside the unit circle and one from 46341 on lies
      // outside.
      incoming.ShootDir = {Raw(46341), Raw(static_cast<std::int64_t>(random() % 100) + 46300)};
    }
    // Empty slots: the first, the last and a few between, or only slot 7.
    const std::uint32_t between = static_cast<std::uint32_t>(random()) & 0x7FFFEU;
    const std::uint32_t slots = none && round % 2 == 0 ? (1U | 1U << 19 | between) : 1U << 7;
    for (simfw::Frame* frame : {&stepped, &set}) {
      for (int slot = 0; slot < simfw::kMaxPlayers; ++slot) *GetPlayerInput(*frame, slot) = before[slot];
      frame->Globals().tick = round + 1;
    }
    for (int slot = 0; slot < simfw::kMaxPlayers; ++slot) {
      if ((slots >> slot & 1U) != 0) {
        ASSERT_TRUE(SetPlayerInput(set, slot, incoming));
      }
    }
    if (none) {
      format.storeNone(stepped, round % 4 == 0 ? slots | ~0xFFFFFU : slots);  // bits past slot 19 ignored
    } else {
      // store expects a record that is already limited, so limit runs first, on a copy:
      // SetPlayerInput was given the unlimited one.
      Input limited = incoming;
      format.limit(reinterpret_cast<std::byte*>(&limited));
      // In this branch slots is always 1 << 7, so the fixed 7 names the slot that SetPlayerInput
      // wrote.
      format.store(stepped, 7, reinterpret_cast<const std::byte*>(&limited));
    }
    ASSERT_EQ(table(stepped), table(set)) << round;
  }
}

// A slot that sent nothing at the tick before has its stored record renewed instead of stored again
// while the frame is the one it was stored in, untouched since: through a simulator taking turns
// over two frames, restores of earlier frames, ticks simulated again and ticks simulated by another
// simulator, every tick leaves what SetPlayerInput of each slot's input (or of none) leaves.
TEST(TickSimulator, SlotsWithoutInputKeepWhatSetPlayerInputLeavesThroughRestoresAndFrameSwaps) {
  simfw::SimGameDefinition definition;
  RegisterComponents(definition.components);
  definition.input = simfw::InputFormatOf<Input>();
  simfw::SimSessionConfig config;
  config.playerCount = simfw::kMaxPlayers;
  config.frame = MatchFrameConfig();
  simfw::TickSimulator simulator(config, definition);
  // Advances frames behind the first simulator's back, so what that one remembers of a frame may
  // no longer hold.
  simfw::TickSimulator other(config, definition);
  const simfw::FrameLayout& layout = simulator.Layout();
  const simfw::ComponentRegistry& registry = definition.components;
  // Per frame: the simulated one and the one SetPlayerInput keeps, and a saved copy of each.
  struct Pair {
    simfw::Frame simulated;
    simfw::Frame set;
  };
  // Frames 0 and 1 take turns; frame 2 holds only the saved copy.
  Pair frames[3] = {{{layout, registry}, {layout, registry}},
                    {{layout, registry}, {layout, registry}},
                    {{layout, registry}, {layout, registry}}};
  for (Pair& pair : frames) simulator.Init(pair.simulated);
  // Copies both halves together, so the expected records follow each save and restore.
  const auto copy = [](Pair& to, const Pair& from) {
    to.simulated.CopyFrom(from.simulated);
    to.set.CopyFrom(from.set);
  };
  std::mt19937_64 random(9);
  std::uint32_t sending = 0;  // the slots that send, each switching now and then
  int at = 0;
  for (int step = 0; step < 2000; ++step) {
    simfw::TickSimulator* by = &simulator;
    switch (random() % 12) {
      case 0: at = 1 - at; break;                      // the other frame
      case 1: copy(frames[2], frames[at]); break;      // saved
      case 2: copy(frames[at], frames[2]); break;      // restored
      case 3: copy(frames[1 - at], frames[at]); break;  // the other frame made a copy
      case 4: by = &other; break;
      default: break;
    }
    Pair& pair = frames[at];
    simfw::TickInput input;
    // Taken from the frame, not from step: after a restore the same tick numbers are simulated
    // again.
    input.tick = pair.simulated.Tick() + 1;
    pair.set.Globals().tick = input.tick;
    for (int slot = 0; slot < simfw::kMaxPlayers; ++slot) {
      // Each slot switches with a chance of one in four per step, which gives silent runs of
      // differing length as well as single silent ticks.
      if (random() % 4 == 0) sending ^= 1U << slot;
      Input sent{};
      if ((sending >> slot & 1U) != 0) {
        sent = RandomRecord(random);
        // Keeps only the lowest bit, so a 2 becomes 0: the records sent here have to be valid
        // ones.
        for (SimBool* flag : {&sent.Run, &sent.interception, &sent.kickDown, &sent.kickTouch, &sent.kickUp,
                              &sent.passBall, &sent.saveBall, &sent.shootBall, &sent.trackBall, &sent.tripBall}) {
          *flag = B(flag->value & 1);
        }
        simfw::SlotTickData& data = input.slots[slot];
        data.flags = simfw::kSlotConnected;
        ASSERT_TRUE(simfw::TickSimulator::Encode(definition.input, &sent, data.input, simfw::kMaxInputBytes,
                                                 data.inputBytes));
      }
      // A silent slot is expected to hold what a default input leaves, with the button released.
      ASSERT_TRUE(SetPlayerInput(pair.set, slot, sent));
    }
    by->Simulate(pair.simulated, input, true);
    for (int slot = 0; slot < simfw::kMaxPlayers; ++slot) {
      ASSERT_EQ(*GetPlayerInput(pair.simulated, slot), *GetPlayerInput(pair.set, slot)) << step << " slot " << slot;
    }
  }
}

TEST(HeldInput, KeepsOnlyTheValuesAPlayerHoldsAcrossTicks) {
  // Each field gets a value other than its default, so one that is wrongly kept or dropped changes
  // the bytes compared below.
  Input polled{};
  polled.MoveDir = {Raw(30000), Raw(-40000)};
  polled.Run = B(1);
  polled.trackBall = B(1);
  polled.kickTouch = B(1);
  polled.shootBall = B(1);
  polled.ShootDir = {Raw(65536), Raw(0)};
  polled.shootScale = Raw(32768);
  polled.tripBall = B(1);
  polled.kickDown = B(1);
  polled.kickUp = B(1);
  polled.passBall = B(1);
  polled.saveBall = B(1);
  polled.interception = B(1);
  polled.GiveMeBall = SimButton::FromHeld(true);

  Input expected{};
  expected.MoveDir = polled.MoveDir;
  expected.Run = B(1);
  expected.trackBall = B(1);
  expected.kickTouch = B(1);
  expected.GiveMeBall = SimButton::FromHeld(false);
  // Compared as wire bytes, where the button counts only as held or not held and its ticks play no
  // part.
  EXPECT_EQ(WriteExchange(HeldInput(polled)), WriteExchange(expected)) << "one-shot buttons reach only their tick";
}

// 64 bits of asset id, bits 64 to 255 for the fields between and one bit for gameResync fill 32
// bytes and one bit, hence 33 bytes.
TEST(RuntimePlayer, RoundTripsThrough257Bits) {
  RuntimePlayer sample;
  sample.teamFlag = TeamFlag::BlueTeam;
  sample.teamIndex = 3;
  sample.playerId = 1001;
  sample.roleTypeEnum = RoleTypeEnum::Kestrovan;
  sample.roleStandPositionEnum = RoleStandPositionEnum::Midfield;
  sample.formation = Formation::None;
  sample.gameResync = SimBool::From(true);

  RuntimePlayer extremes;
  // All eight bytes differ, so a swapped or lost byte would show.
  extremes.EntityPrototypeAsset = simfw::AssetId{0xFEDCBA9876543210ULL};
  extremes.teamFlag = TeamFlag::RedTeam;
  extremes.teamIndex = INT32_MIN;
  extremes.playerId = INT32_MAX;
  extremes.roleStandPositionEnum = RoleStandPositionEnum::Back;
  extremes.formation = Formation::ART;

  for (const RuntimePlayer& original : {sample, extremes, RuntimePlayer{}}) {
    const auto bytes = original.ToByteArray();
    ASSERT_EQ(bytes.size(), 33U);
    const auto back = RuntimePlayer::FromByteArray(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, original);
  }
  const auto bytes = sample.ToByteArray();
  EXPECT_EQ(bytes[8], 2);      // teamFlag right after the 64-bit asset id
  EXPECT_EQ(bytes[32], 0x01);  // gameResync is bit 256
}

TEST(RuntimePlayer, RejectsShortBytesAndUnknownEnums) {
  RuntimePlayer player;
  player.teamFlag = TeamFlag::RedTeam;
  auto bytes = player.ToByteArray();
  // The first 32 bytes hold every field except gameResync, whose single bit is in the last byte.
  EXPECT_FALSE(RuntimePlayer::FromByteArray(std::span(bytes).first(32)).has_value());
  bytes[8] = 3;  // no such team
  EXPECT_FALSE(RuntimePlayer::FromByteArray(bytes).has_value());
}

}  // namespace
}  // namespace Sim
