#include "platform/simfw/session/TickSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

struct ToyFixture : ToyMatch {
  ToyFixture() : ToyMatch(2) {}
};

// A slot that sent nothing two ticks running is stored again only where that can change its record:
// a game's own Store may move ticks in it, a plain copy of the all-zero record changes nothing.
struct CopiedRecord {
  std::int32_t value = 0;
  void Serialize(SimBitStream& stream) noexcept { stream.Serialize(value); }
};
struct OwnStoredRecord : CopiedRecord {
  static void Store(Frame& /*frame*/, int /*slot*/, const OwnStoredRecord& /*record*/) noexcept {}
};
TEST(PlayerRecordFormat, RenewsTheNoInputRecordOnlyWhereItsStoreCanChangeIt) {
  EXPECT_EQ(InputFormatOf<CopiedRecord>().renewNone, nullptr);
  const PlayerRecordFormat own = InputFormatOf<OwnStoredRecord>();
  EXPECT_NE(own.renewNone, nullptr);
  EXPECT_EQ(own.renewNone, own.storeNone);
}

// Every way a peer can send a bad input record: each is taken as no input (zero record).
TEST(TickSimulator, MalformedInputIsTakenAsNoInput) {
  ToyInput good{};
  good.move = {SimFixed::FromInt(1), SimFixed::FromInt(-1)};
  good.fire = SimBool::From(true);
  good.weapon = Weapon::kRocket;
  SlotTickData valid;
  ASSERT_TRUE(EncodeToyInput(good, valid));
  ASSERT_EQ(valid.inputBytes, 21U) << "161 bits";

  std::vector<SlotTickData> bad;
  bad.push_back(valid);
  bad.back().inputBytes = 20;  // short
  bad.push_back(valid);
  bad.back().inputBytes = 22;  // one byte too many
  bad.push_back(valid);
  bad.back().input[20] |= 0x80;  // a padding bit set
  ToyInput badEnum = good;
  badEnum.weapon = static_cast<Weapon>(7);
  bad.emplace_back();
  EncodeToyInput(badEnum, bad.back());
  bad.emplace_back();
  bad.back().inputBytes = kMaxInputBytes;  // oversize, all zero
  bad.back().input[kMaxInputBytes - 1] = 0xFF;

  for (std::size_t i = 0; i < bad.size(); ++i) {
    ToyFixture f;
    TickInput input;
    input.tick = f.frame.Tick() + 1;
    input.slots[0] = valid;
    input.slots[1] = bad[i];
    f.simulator.Simulate(f.frame, input, true);
    const ToyInput* stored0 = f.frame.GetPlayerInput<ToyInput>(0);
    const ToyInput* stored1 = f.frame.GetPlayerInput<ToyInput>(1);
    EXPECT_EQ(stored0->move.x, SimFixed::FromInt(1)) << i;
    EXPECT_EQ(stored0->weapon, Weapon::kRocket) << i;
    EXPECT_EQ(stored1->move.x, SimFixed{}) << i;
    EXPECT_FALSE(static_cast<bool>(stored1->fire)) << i;
    EXPECT_EQ(stored1->weapon, Weapon::kNone) << i;
  }
}

TEST(TickSimulator, MalformedCommandsAndJoinDataAreDropped) {
  ToyFixture f;
  TickInput input;
  input.tick = f.frame.Tick() + 1;
  input.slots[0].commandBytes = 1;  // shorter than the header
  input.slots[1].commandBytes = 2;
  input.slots[1].command[0] = 9;  // unknown type
  input.slots[2].commandBytes = 3;
  input.slots[2].command[0] = 0;  // a marker command cut short
  input.slots[3].playerDataBytes = 8;
  input.slots[3].playerData[0] = 3;  // team 3: out of range
  f.simulator.Simulate(f.frame, input, true);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(f.frame.GetPlayerCommand(slot), nullptr) << slot;
  EXPECT_EQ(f.frame.GetPlayerData<ToyPlayerData>(3), nullptr);
  EXPECT_EQ(f.frame.ComponentCount<Owner>(), 0U) << "no player spawned from bad join data";
}

// A command is the slot's for the one tick it came with: the ticks after it, with a command in
// another slot or none at all, hold none for it.
TEST(TickSimulator, ACommandLastsOnlyItsTick) {
  ToyFixture f;
  const auto withCommands = [&](const std::vector<int>& slots) {
    TickInput input;
    input.tick = f.frame.Tick() + 1;
    for (const int slot : slots) {
      SpawnMarkerCommand marker;
      marker.at = {SimFixed::FromInt(slot), SimFixed{}};
      auto stream = SimBitStream::Writer(std::span(input.slots[slot].command));
      EXPECT_TRUE(f.definition->commands.Encode(marker, stream));
      input.slots[slot].commandBytes = static_cast<std::uint8_t>(stream.BytesUsed());
    }
    f.simulator.Simulate(f.frame, input, true);
  };
  const std::vector<std::vector<int>> ticks = {{1, 19}, {19}, {}, {0}, {}, {}};
  for (std::size_t t = 0; t < ticks.size(); ++t) {
    withCommands(ticks[t]);
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
      const bool sent = std::find(ticks[t].begin(), ticks[t].end(), slot) != ticks[t].end();
      EXPECT_EQ(f.frame.GetPlayerCommand(slot) != nullptr, sent) << "tick " << t << " slot " << slot;
    }
  }
}

// The same match gives the same checksum on every compiler, optimisation level and sanitizer build
// (the value changes only when the frame layout or the toy rules change on purpose).
TEST(TickSimulator, FixedMatchEndsOnItsGoldenChecksum) {
  ToyMatch match(4);
  TickInput input;
  for (int i = 0; i < 600; ++i) {
    input = TickInput{};
    input.tick = match.frame.Tick() + 1;
    for (int slot = 0; slot < 4; ++slot) ToyRandomInput(77, input.tick, slot, input.slots[slot]);
    match.simulator.Simulate(match.frame, input, i % 3 != 0);
  }
  EXPECT_EQ(match.frame.ComponentCount<Owner>(), 4U);
  EXPECT_EQ(match.frame.Checksum(), 0x559b412fc4cae66fULL);
}

// Systems that note their updates; the first one switches two others for the rest of the tick.
using UpdateLog = std::vector<int>;
class NotedSystem : public SimUpdateSystem {
 public:
  NotedSystem(int id, UpdateLog& log) : SimUpdateSystem("Noted"), id_(id), log_(log) {}
  void Update(Frame& /*frame*/) override { log_.push_back(id_); }

 private:
  int id_;
  UpdateLog& log_;
};
class SwitchingSystem final : public NotedSystem {
 public:
  using NotedSystem::NotedSystem;
  void Update(Frame& frame) override {
    NotedSystem::Update(frame);
    frame.SetSystemEnabled(2, true);
    frame.SetSystemEnabled(3, false);
  }
};
class SignalOnlySystem final : public SimSignalSystem {
 public:
  SignalOnlySystem() : SimSignalSystem("SignalOnly") {}
};

TEST(TickSimulator, UpdatesSeeSystemsSwitchedEarlierInTheirTickAndSystemsAddedLater) {
  UpdateLog log;
  SimGameDefinition definition;
  definition.systems.Emplace<SwitchingSystem>(0, log);
  definition.systems.Emplace<SignalOnlySystem>();
  definition.systems.Emplace<NotedSystem>(2, log);
  definition.systems.Emplace<NotedSystem>(3, log);
  TickSimulator simulator(SimSessionConfig{}, definition);
  Frame frame(simulator.Layout(), definition.components);
  simulator.Init(frame);
  frame.SetSystemEnabled(2, false);
  TickInput input;
  input.tick = frame.Tick() + 1;
  simulator.Simulate(frame, input, true);
  EXPECT_EQ(log, (UpdateLog{0, 2})) << "2 enabled and 3 disabled by 0 in the same tick";

  definition.systems.Emplace<NotedSystem>(4, log);
  log.clear();
  input.tick = frame.Tick() + 1;
  simulator.Simulate(frame, input, true);
  EXPECT_EQ(log, (UpdateLog{0, 2, 4}));
}

}  // namespace
