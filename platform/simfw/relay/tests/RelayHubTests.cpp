// The relay service in process (LocalRelayService) with toy sessions on a manual clock: rooms,
// confirmation under delay and loss, late joins from a peer's snapshot, drops, refusals.
#include "platform/simfw/relay/RelayHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/simfw/relay/LocalRelayService.h"
#include "platform/simfw/relay/testing/RelayTestPeer.h"

namespace {

using namespace simfw;
using namespace simfw::relay;

constexpr std::int64_t kFrame = 33'333;

RelayHubConfig Conditions(const LinkConditions& conditions) {
  RelayHubConfig config;
  config.conditions = conditions;
  return config;
}

RelayHubConfig DropAfter(std::int64_t micros) {
  RelayHubConfig config;
  config.dropAfterMicros = micros;
  return config;
}

// Sets nothing but the name, for the case that needs two joins to different rooms.
JoinRoom Room(const char* name) {
  JoinRoom join;
  join.room = name;
  return join;
}

struct World {
  explicit World(RelayHubConfig config = {}) : service(config, [this] { return now; }) {}
  std::unique_ptr<RelayTestPeer> Join(const JoinRoom& request, RelayClientConfig client = {}) {
    auto peer = std::make_unique<RelayTestPeer>(service.MakeTransport(), client);
    peer->Connect({}, now, request);
    return peer;
  }
  // One frame of everybody in `peers`.
  void Frame(const std::vector<RelayTestPeer*>& peers) {
    // Time moves before the service runs, and the peers see the result in the same frame. A peer
    // left out of the list is not updated at all, which is how the tests make a client hang.
    now += kFrame;
    service.Update();
    for (RelayTestPeer* peer : peers) peer->Tick(now);
  }
  void Frames(int count, const std::vector<RelayTestPeer*>& peers) {
    for (int i = 0; i < count; ++i) Frame(peers);
  }
  std::int64_t now = 1'000'000;
  LocalRelayService service;
};

TEST(RelayHub, ClientsPlayTheSameMatchUnderDelayAndLoss) {
  const LinkConditions conditions[] = {{},
                                       {.delayMicros = 45'000},
                                       {.lossPercent = 20, .seed = 5},
                                       {.delayMicros = 20'000, .lossPercent = 10, .seed = 9}};
  for (const LinkConditions& c : conditions) {
    World world(Conditions(c));
    auto a = world.Join(ToyRoom(3, 2));
    auto b = world.Join(ToyRoom(3, 1));
    // Only a is ticked, and it brings two of the three players. b has asked to connect but is not
    // updated yet, so its player must not count.
    world.Frames(3, {a.get()});
    EXPECT_EQ(a->Game(), nullptr) << "the room waits for its third player";
    world.Frames(400, {a.get(), b.get()});
    ASSERT_NE(b->Game(), nullptr);
    EXPECT_EQ(a->Game()->GetLocalPlayers().size(), 2U);
    EXPECT_GT(b->VerifiedTick(), 200) << "delay " << c.delayMicros << " loss " << c.lossPercent;
    const auto agreement = Compare(*a, *b);
    EXPECT_GT(agreement.common, 200);
    EXPECT_EQ(agreement.differing, 0) << "delay " << c.delayMicros << " loss " << c.lossPercent;
  }
}

TEST(RelayHub, ALateJoinerStartsFromAPeersSnapshotAndAgreesFromThen) {
  World world;
  auto a = world.Join(ToyRoom(2));
  auto b = world.Join(ToyRoom(2));
  world.Frames(100, {a.get(), b.get()});
  // From here a plays alone, so the ticks up to aloneUntil are ones the late joiner never saw
  // live.
  b->Client().Disconnect();
  world.Frames(30, {a.get()});
  const std::int32_t aloneUntil = a->VerifiedTick();
  EXPECT_GT(aloneUntil, 110) << "the room goes on without the leaver";

  // Asks for slot 1, the one the leaver held, and the Joined reply must grant exactly that.
  auto c = world.Join(ToyRoom(2, 1, {1}));
  world.Frames(150, {a.get(), c.get()});
  ASSERT_NE(c->Game(), nullptr);
  EXPECT_EQ(c->Client().Room()->start, RelayStart::kSnapshotFollows);
  EXPECT_EQ(c->Client().Room()->slots, std::vector<int>{1});
  EXPECT_TRUE(c->Resynced());
  // The snapshot may be slightly older than the last tick a verified alone, hence the slack of 10:
  // with aloneUntil at 125, the first tick must be 116 or later.
  EXPECT_GT(c->Checksums().begin()->first, aloneUntil - 10) << "it starts after the snapshot";
  const auto agreement = Compare(*a, *c);
  EXPECT_GT(agreement.common, 100);
  EXPECT_EQ(agreement.differing, 0);
  EXPECT_GT(c->VerifiedTick(), aloneUntil + 100);
}

TEST(RelayHub, DropsASilentMemberAndTheRoomGoesOn) {
  World world(DropAfter(1'000'000));
  auto a = world.Join(ToyRoom(2));
  auto b = world.Join(ToyRoom(2));
  world.Frames(60, {a.get(), b.get()});
  const std::int32_t before = a->VerifiedTick();
  // 20 frames are 0.67 s, below the one-second limit, so b is still a member and its missing input
  // holds a back.
  world.Frames(20, {a.get()});  // b hangs: no input, no pings
  EXPECT_LT(a->VerifiedTick(), before + 12) << "a waits for b's input";
  // 60 silent frames in all are about 2 s, so b has been dropped on the way and a's verified tick
  // moves on.
  world.Frames(40, {a.get()});
  EXPECT_GT(a->VerifiedTick(), before + 30) << "b was dropped after a second";
  EXPECT_EQ(world.service.Hub().ConnectionCount(), 1);
  // b was not ticked while it hung, so it needs one update to notice that the relay closed its
  // connection.
  b->Tick(world.now);
  EXPECT_EQ(b->Client().Cause(), DisconnectCause::kServerClosed);
  a->Client().Disconnect();
  // The empty list still moves the clock and runs the service, which then handles a's leaving.
  world.Frame({});
  EXPECT_EQ(world.service.Hub().RoomCount(), 0) << "a room without members ends";
}

TEST(RelayHub, RefusesWhatBreaksTheProtocol) {
  World world;
  // Fills a one-player room named "toy" and stays in it, which gives the full-room case something
  // to run into and shows at the end that refusals leave a playing member alone.
  auto full = world.Join(ToyRoom(1));
  world.Frames(2, {full.get()});

  auto encode = [](const Message& m) {
    std::vector<std::uint8_t> body;
    Encode(m, body);
    return body;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<std::uint8_t>> sent;
    RefusalReason reason;
  };
  // Each case starts with a good Hello unless the Hello itself is what is tested, so the refusal
  // is due to the last body sent.
  const Case cases[] = {
      {"no Hello first", {encode(Ping{1})}, RefusalReason::kBadRequest},
      {"another version", {encode(Hello{kProtocolVersion + 1})}, RefusalReason::kVersion},
      {"a malformed message", {encode(Hello{}), {2, 1}}, RefusalReason::kBadRequest},
      {"a relay's message", {encode(Hello{}), encode(Started{})}, RefusalReason::kBadRequest},
      {"a full room", {encode(Hello{}), encode(ToyRoom(1))}, RefusalReason::kRoomFull},
      {"a second join", {encode(Hello{}), encode(Room("x")), encode(Room("y"))}, RefusalReason::kBadRequest},
  };
  for (const Case& c : cases) {
    auto transport = world.service.MakeTransport();
    transport->Open({});
    for (const auto& body : c.sent) transport->Send(body);
    std::optional<Refused> refused;
    std::vector<std::uint8_t> body;
    // No Update and no clock step come between sending and receiving: without delay the answers
    // must already be waiting, and the loop ends when they run out.
    while (transport->Receive(body)) {
      std::optional<Message> message = Decode(body);
      ASSERT_TRUE(message) << c.what;
      // Other replies, such as those to a good Hello, are decoded and passed over.
      if (auto* r = std::get_if<Refused>(&*message)) refused = *r;
    }
    ASSERT_TRUE(refused) << c.what;
    EXPECT_EQ(refused->reason, c.reason) << c.what;
    EXPECT_EQ(transport->State(), TransportState::kClosed) << c.what;
  }
  // The one room left is "toy"; the room "x" from the second-join case must have gone with its
  // member.
  EXPECT_EQ(world.service.Hub().RoomCount(), 1) << "the rooms of refused members end with them";
  world.Frame({full.get()});
  EXPECT_EQ(full->Client().State(), RelayClientState::kInRoom);
}

}  // namespace
