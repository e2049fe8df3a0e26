/*
 * Checks when and in which order systems hear signals and run updates. The systems here append a
 * line to a shared log for each call, and the tests compare whole logs, so a missing, extra or
 * misplaced call fails. Fixture fills a game definition, builds the simulator from it and the
 * frame from the simulator's layout, then runs Init. The systems hold the log by reference, so
 * each test declares it first.
 */
#include "platform/simfw/systems/SystemList.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/simfw/frame/FrameworkSystems.h"
#include "platform/simfw/frame/SimFilterSystem.h"
#include "platform/simfw/session/TickSimulator.h"
#include "platform/simfw/systems/FrameworkSignals.h"

namespace {

using namespace simfw;

using Log = std::vector<std::string>;

struct ISignalPing {
  virtual void Ping(Frame& frame, int value) = 0;
};
struct ISignalPong {
  virtual void Pong(Frame& frame) = 0;
};

struct Tag {
  std::int32_t value;
};

// Puts the system's name before each entry, which tells systems sharing one log apart.
class Recorder : public SimSystem {
 public:
  Recorder(std::string name, Log& log) : SimSystem(name), log_(log) {}
  void OnInit(Frame& /*frame*/) override { Write("init"); }
  void Update(Frame& /*frame*/) override { Write("update"); }

 protected:
  void Write(const std::string& what) { log_.push_back(fmt::format("{} {}", Name(), what)); }
  Log& log_;
};

class PingFirst final : public Recorder, public ISignalPing, public ISignalPong {
 public:
  using Recorder::Recorder;
  void Ping(Frame& /*frame*/, int value) override { Write(fmt::format("ping {}", value)); }
  void Pong(Frame& /*frame*/) override { Write("pong"); }
};

class PingSecond final : public Recorder, public ISignalPing, public ISignalPlayerDataArrived {
 public:
  using Recorder::Recorder;
  // Writes on both sides of the nested signal, so the log shows whether Pong ran inside the call:
  // "C ping 7", "A pong", "C after pong".
  void Ping(Frame& frame, int value) override {
    Write(fmt::format("ping {}", value));
    frame.Signal(&ISignalPong::Pong);  // nested: delivered before this call returns
    Write("after pong");
  }
  void PlayerDataArrived(Frame& /*frame*/, int slot) override { Write(fmt::format("data {}", slot)); }
};

// Writes one line per entity that has a Tag. It logs nothing on init, which is why the init log
// holds only A, B and C.
class TagFilter final : public SimFilterSystem<Tag> {
 public:
  explicit TagFilter(Log& log) : SimFilterSystem("TagFilter"), log_(log) {}
  void Update(Frame& /*frame*/, EntityHandle entity, Tag& tag) override {
    log_.push_back(fmt::format("tag {}={}", entity.index, tag.value));
  }

 private:
  Log& log_;
};

struct JoinRecord {
  std::int32_t id;
  void Serialize(SimBitStream& stream) { stream.Serialize(id); }
};

// A system's index is its place in the Emplace order: A is 0, B 1, C 2 and TagFilter 3. The tests
// pass these numbers to SetSystemEnabled.
struct Fixture {
  explicit Fixture(Log& log) {
    definition.components.Register<Tag>("Tag");
    definition.systems.Emplace<PingFirst>("A", log);
    definition.systems.Emplace<Recorder>("B", log);
    definition.systems.Emplace<PingSecond>("C", log);
    definition.systems.Emplace<TagFilter>(log);
    definition.playerData = PlayerDataFormatOf<JoinRecord>();
    simulator = std::make_unique<TickSimulator>(config, definition);
    frame = std::make_unique<Frame>(simulator->Layout(), definition.components);
    // Logs the "init" lines, so a test that checks later calls clears the log first.
    simulator->Init(*frame);
  }
  SimSessionConfig config;
  SimGameDefinition definition;
  std::unique_ptr<TickSimulator> simulator;
  std::unique_ptr<Frame> frame;
};

TEST(SystemList, SignalsReachEnabledReceiversInSystemOrderSynchronously) {
  Log log;
  Fixture f(log);
  log.clear();
  f.frame->Signal(&ISignalPing::Ping, 7);
  EXPECT_EQ(log, (Log{"A ping 7", "C ping 7", "A pong", "C after pong"}));

  log.clear();
  f.frame->SetSystemEnabled(0, false);
  f.frame->Signal(&ISignalPing::Ping, 8);
  // C still raises Pong, but A, its one receiver, is off, so nothing stands between C's two lines.
  EXPECT_EQ(log, (Log{"C ping 8", "C after pong"})) << "a disabled system hears no signal, nested ones included";

  // The list still holds the disabled A: enabling is set on the frame, while receivers belong to
  // the definition. B takes no Ping, so C with system index 2 is the second entry.
  const auto& receivers = f.definition.systems.Receivers<ISignalPing>();
  ASSERT_EQ(receivers.size(), 2U);
  EXPECT_EQ(receivers[1].system, 2);
}

TEST(SystemList, ASystemAddedAfterTheListsWereBuiltReceivesTheirSignals) {
  Log log;
  SystemList systems;
  systems.Emplace<PingFirst>("A", log);
  systems.Declare<ISignalPing>();
  // The list now exists with A alone, so the later Emplace of C has to extend it rather than be
  // picked up by a first build.
  ASSERT_EQ(systems.Receivers<ISignalPing>().size(), 1U);
  systems.Emplace<Recorder>("B", log);
  systems.Emplace<PingSecond>("C", log);
  const auto& receivers = systems.Receivers<ISignalPing>();
  ASSERT_EQ(receivers.size(), 2U);
  EXPECT_EQ(receivers[0].system, 0);
  EXPECT_EQ(receivers[1].system, 2);
}

TEST(SystemList, TickRunsJoinDataSignalsBeforeEnabledUpdatesInOrder) {
  Log log;
  Fixture f(log);
  EXPECT_EQ(log, (Log{"A init", "B init", "C init"}));
  // The entities get indices 0 and 1, hence "tag 0=5" and "tag 1=6" in the log below.
  for (std::int32_t value : {5, 6}) f.frame->AddComponent(f.frame->CreateEntity(), Tag{value});

  TickInput input;
  input.tick = f.frame->Tick() + 1;
  // Filled in the order 3, 1 while the signals are expected as 1, 3: delivery follows the slot
  // number. Each record's id is its slot, so a record stored under the wrong slot would show.
  for (int slot : {3, 1}) {
    const JoinRecord record{slot};
    TickSimulator::Encode(f.definition.playerData, &record, input.slots[slot].playerData, kMaxPlayerDataBytes,
                          input.slots[slot].playerDataBytes);
  }
  input.slots[2].playerDataBytes = 1;  // malformed: dropped, no signal
  f.frame->SetSystemEnabled(1, false);
  log.clear();
  f.simulator->Simulate(*f.frame, input, true);

  EXPECT_EQ(log, (Log{"C data 1", "C data 3", "A update", "C update", "tag 0=5", "tag 1=6"}));
  EXPECT_EQ(f.frame->GetPlayerData<JoinRecord>(3)->id, 3);
  EXPECT_EQ(f.frame->GetPlayerData<JoinRecord>(2), nullptr);
  // One tick was simulated, so Init must have left the frame at tick rollbackWindow. Elapsed time
  // counts that one tick only, not the ticks before it.
  EXPECT_EQ(f.frame->Tick(), f.config.rollbackWindow + 1);
  EXPECT_EQ(f.frame->ElapsedTime(), f.config.tickLength);
}

// Logs the slot together with how many slots the frame shows connected at that moment, which
// reveals whether changes are applied one by one or all at once.
class ConnectionLog final : public SimSignalSystem, public ISignalPlayerConnected, public ISignalPlayerDisconnected {
 public:
  explicit ConnectionLog(Log& log) : SimSignalSystem("ConnectionLog"), log_(log) {}
  void PlayerConnected(Frame& frame, int slot) override { log_.push_back(fmt::format("+{} of {}", slot, Seen(frame))); }
  void PlayerDisconnected(Frame& frame, int slot) override {
    log_.push_back(fmt::format("-{} of {}", slot, Seen(frame)));
  }

 private:
  // The slots the frame shows connected while a signal runs.
  static int Seen(const Frame& frame) {
    int count = 0;
    for (int slot = 0; slot < kMaxPlayers; ++slot) count += frame.IsPlayerConnected(slot) ? 1 : 0;
    return count;
  }
  Log& log_;
};

TEST(PlayerConnectionSystem, RaisesChangesInSlotOrder) {
  Log log;
  SimSessionConfig config;
  SimGameDefinition definition;
  definition.components.Register<Tag>("Tag");
  definition.systems.Emplace<PlayerConnectionSystem>();
  definition.systems.Emplace<ConnectionLog>(log);
  TickSimulator simulator(config, definition);
  Frame frame(simulator.Layout(), definition.components);
  simulator.Init(frame);

  // The second tick names the same slots in another order and raises nothing. In the third, slot 0
  // leaves first ("-0 of 1", only 4 remains), then 19 joins ("+19 of 2"). The empty last tick
  // disconnects both.
  const std::vector<std::vector<int>> connectedPerTick = {{4, 0}, {0, 4}, {4, 19}, {}};
  for (const auto& connected : connectedPerTick) {
    // A fresh input each tick leaves the flags of unlisted slots unset, which counts as not
    // connected.
    TickInput input;
    input.tick = frame.Tick() + 1;
    for (int slot : connected) input.slots[slot].flags = kSlotConnected;
    simulator.Simulate(frame, input, true);
  }
  // Each slot's state changes just before its own signal, the later slots' after it.
  EXPECT_EQ(log, (Log{"+0 of 1", "+4 of 2", "-0 of 1", "+19 of 2", "-4 of 1", "-19 of 0"}));
  EXPECT_FALSE(frame.IsPlayerConnected(4));
}

}  // namespace
