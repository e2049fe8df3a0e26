// Every path of the connection screens against the in-process relay service on a manual clock: join
// and leave, disconnect and drop while connecting, a link lost in game, and the rejoins that follow
// it (from the kept frame, and from a peer's snapshot once the kept one expired).
#include "platform/simfw/relay/ConnectionScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/simfw/relay/LocalRelayService.h"
#include "platform/simfw/relay/testing/RelayTestPeer.h"

namespace {

using namespace simfw;
using namespace simfw::relay;
using namespace simfw::toy;

// Microseconds per frame, about 30 frames a second: 40 frames make 1,333,320, which is past the
// one-second limits used below.
constexpr std::int64_t kFrame = 33'333;

// The same second as the client's timeout in Settings, so during a 40-frame cut both the relay and
// the client give up on each other.
RelayHubConfig DropAfterASecond() {
  RelayHubConfig config;
  config.dropAfterMicros = 1'000'000;
  return config;
}

// A transport that can be cut off: while cut, nothing goes either way (as a dead network link).
class CuttableTransport final : public RelayTransport {
 public:
  // The flag is held by reference: setting World::cut acts at once on transports already open, and
  // the flag must outlive them.
  CuttableTransport(std::unique_ptr<RelayTransport> inner, const bool& cut)
      : inner_(std::move(inner)), cut_(cut) {}
  void Open(const RelayEndpoint& endpoint) override { inner_->Open(endpoint); }
  void Send(std::vector<std::uint8_t> body) override {
    if (!cut_) inner_->Send(std::move(body));
  }
  bool Receive(std::vector<std::uint8_t>& body) override {
    // While cut, waiting bodies are taken out and thrown away rather than left queued, so nothing
    // sent during the cut turns up after it ends.
    while (inner_->Receive(body)) {
      if (!cut_) return true;
    }
    return false;
  }
  // A relay's close does not come through a cut link either.
  [[nodiscard]] TransportState State() const override {
    const TransportState state = inner_->State();
    // A close seen during the cut is shown as still open, so the client has to find the loss by
    // its own timeout. That is why the test expects "10006 timeout" and not a close by the server.
    return cut_ && state == TransportState::kClosed ? TransportState::kOpen : state;
  }
  void Close() override { inner_->Close(); }
  void Wait(std::int64_t micros) override { inner_->Wait(micros); }

 private:
  std::unique_ptr<RelayTransport> inner_;
  const bool& cut_;
};

// The client side: what the screens raise, and (registered for the running game) what the match
// tells it; it sends join data as the match client does.
struct Host : ConnectionScreenListener, SimCallbackListener {
  // The same room name as in ToyRoom, so the screens and a RelayTestPeer meet in one room.
  std::string RoomName() override { return "toy"; }
  std::optional<SimMatchSetup> MakeMatch(std::span<const std::uint8_t> settings, int roomPlayers) override {
    // Toy rooms carry no settings, so a room that has some is turned down with no match.
    if (!settings.empty()) return std::nullopt;
    // The match gets a pointer into assets, so the host must outlive the screens. Each test
    // declares its World before its ConnectionScreens, which are then destroyed first.
    return SimMatchSetup{ToyConfig(roomPlayers), MakeToyGame(&assets.database)};
  }
  void OnConnectDropped(DisconnectCause cause) override {
    events.push_back(std::string("10005 ") + ToString(cause));
  }
  void OnLeftRoom() override { events.emplace_back("10004"); }
  void OnLinkLost(DisconnectCause cause) override {
    events.push_back(std::string("10006 ") + ToString(cause));
  }

  void OnGameStart(SimGame& game) override {
    events.emplace_back("start");
    for (int slot : game.GetLocalPlayers())
      game.SendPlayerData(slot, ToyPlayerData{1 + slot % 2, 1000 + slot});
  }
  void OnGameResync(SimGame& game) override {
    events.emplace_back("resync");
    for (int slot : game.GetLocalPlayers())
      game.SendPlayerData(slot, ToyPlayerData{1 + slot % 2, 1000 + slot});
  }
  void OnTickVerified(SimGame& /*game*/, const Frame& frame) override {
    checksums[frame.Tick()] = frame.Checksum();
  }

  ToyAssets assets;
  std::vector<std::string> events;
  // Ordered by tick, so begin() is the first verified tick and rbegin() the last. The rejoin tests
  // clear it before connecting again, which makes begin() the first tick after the rejoin.
  std::map<std::int32_t, std::uint64_t> checksums;
};

struct World {
  World() : service(DropAfterASecond(), [this] { return now; }) {
    host.Register();
    // Only the address of poller matters: it is the key under which the input poll is subscribed
    // and later removed.
    poller = 0;
    SimCallbackBus::Running().SetRepeatPolicy<ToyInput>(&ToyHeldInput);
    // Seeded with 23 where RelayTestPeer uses 17, so the two sides do not play from the same seed.
    SimCallbackBus::Running().Subscribe(&poller, [](InputPollCallback& poll) { ToyPoll(23, poll); });
  }
  // The running bus is reached statically and outlives this World; a subscription left behind
  // would go on polling in the next test under a dead address.
  ~World() { SimCallbackBus::Running().Unsubscribe(&poller); }

  ConnectionSettings Settings() {
    ConnectionSettings settings;
    // Two entries make 0 and 1 the valid region indexes, so Connect(2) must fail. Both lead to the
    // same service, as the transport below ignores the region.
    settings.regions = {{"local", {}}, {"other", {}}};
    settings.roomPlayers = 2;
    settings.firstTick = ToyConfig(2).rollbackWindow;
    settings.client.timeoutMicros = 1'000'000;
    // Every connection gets a new transport to the one service, and all of them share the cut
    // flag.
    settings.transport = [this] { return std::make_unique<CuttableTransport>(service.MakeTransport(), cut); };
    settings.clock = [this] { return now; };
    return settings;
  }
  std::unique_ptr<RelayTestPeer> Peer() {
    // A plain transport, so a cut hits the screens alone while the peer stays connected and plays
    // on.
    auto p = std::make_unique<RelayTestPeer>(service.MakeTransport());
    p->Connect({}, now, ToyRoom(2));
    return p;
  }
  // The clock moves first, then the service, the peer and the screens run at that same time. A
  // null peer leaves the second player out.
  void Frames(int count, ConnectionScreens& screens, RelayTestPeer* peer) {
    for (int i = 0; i < count; ++i) {
      now += kFrame;
      service.Update();
      if (peer) peer->Tick(now);
      screens.Update(kFrame);
    }
  }
  // Ticks of `peer` and the host both verified, and how many of them differ.
  std::pair<int, int> Agreement(const RelayTestPeer& peer, std::int32_t from = 0) const {
    int common = 0, differing = 0;
    for (const auto& [tick, checksum] : host.checksums) {
      const auto found = peer.Checksums().find(tick);
      if (tick < from || found == peer.Checksums().end()) continue;
      ++common;
      differing += found->second != checksum ? 1 : 0;
    }
    return {common, differing};
  }

  // Declared before service, whose clock reads it, so it is set before the service is built and
  // still there when the service is destroyed.
  std::int64_t now = 1'000'000;
  LocalRelayService service;
  Host host;
  bool cut = false;
  int poller;
};

TEST(ConnectionScreens, JoinsPlaysAndLeaves) {
  World world;
  ConnectionScreens screens(world.Settings(), world.host);
  EXPECT_FALSE(screens.Connect(2)) << "two regions";
  screens.ResumeRoom();
  EXPECT_EQ(screens.Screen(), ConnectionScreen::kRoom);
  ASSERT_TRUE(screens.Connect(0));
  EXPECT_EQ(screens.Screen(), ConnectionScreen::kConnecting);
  EXPECT_FALSE(screens.Connect(0)) << "already connecting";
  auto peer = world.Peer();
  world.Frames(200, screens, peer.get());
  ASSERT_EQ(screens.Screen(), ConnectionScreen::kInGame);
  EXPECT_EQ(SimRunner::Default(), screens.Runner());
  // 200 frames were run; the bound of 150 leaves 50 for joining and for ticks not yet verified.
  EXPECT_GT(screens.Game()->VerifiedTick(), 150);
  const auto [common, differing] = world.Agreement(*peer);
  EXPECT_GT(common, 150);
  EXPECT_EQ(differing, 0);

  screens.Leave();
  // One more frame lets the leave run its course before the events and the screen are checked.
  world.Frames(1, screens, peer.get());
  EXPECT_EQ(world.host.events, (std::vector<std::string>{"start", "10004"}));
  EXPECT_EQ(screens.Screen(), ConnectionScreen::kConnect);
  EXPECT_EQ(screens.Game(), nullptr);
  EXPECT_FALSE(screens.HasRelayClient());
  EXPECT_EQ(screens.Kept(), nullptr) << "leaving keeps nothing";
}

TEST(ConnectionScreens, ADisconnectWhileConnectingIsQuietAndADropIsReported) {
  World world;
  ConnectionScreens screens(world.Settings(), world.host);
  ASSERT_TRUE(screens.Connect(0));
  world.Frames(3, screens, nullptr);
  ASSERT_EQ(screens.Screen(), ConnectionScreen::kConnecting) << "the room waits for its second player";
  screens.Disconnect();
  world.Frames(1, screens, nullptr);
  EXPECT_EQ(screens.Screen(), ConnectionScreen::kConnect);
  EXPECT_TRUE(world.host.events.empty());

  world.service.SetStalled(true);  // the relay hangs: no Welcome comes
  ASSERT_TRUE(screens.Connect(1));
  // 40 frames are 1.33 s, past the 1 s client timeout, so the attempt has failed by the end of the
  // loop.
  world.Frames(40, screens, nullptr);
  EXPECT_EQ(world.host.events, (std::vector<std::string>{"10005 connect failed"}));
  EXPECT_EQ(screens.Screen(), ConnectionScreen::kConnect);
}

TEST(ConnectionScreens, ALinkLostInGameKeepsTheFrameForARejoinOfTheSameMatch) {
  World world;
  ConnectionScreens screens(world.Settings(), world.host);
  auto peer = world.Peer();
  ASSERT_TRUE(screens.Connect(0));
  world.Frames(100, screens, peer.get());
  ASSERT_EQ(screens.Screen(), ConnectionScreen::kInGame);

  world.cut = true;  // the network goes: the client hears nothing, the relay neither
  world.Frames(40, screens, peer.get());
  EXPECT_EQ(world.host.events, (std::vector<std::string>{"start", "10006 timeout"}));
  EXPECT_EQ(screens.Screen(), ConnectionScreen::kConnect);
  EXPECT_EQ(screens.Game(), nullptr) << "the match is shut down";
  ASSERT_NE(screens.Kept(), nullptr);
  // Copied out now, since the kept frame need not survive the rejoin below.
  const std::int32_t keptTick = screens.Kept()->tick;
  EXPECT_EQ(world.host.checksums.rbegin()->first, keptTick) << "the last verified frame is kept";

  world.cut = false;
  world.host.checksums.clear();
  ASSERT_TRUE(screens.Connect(0));
  world.Frames(150, screens, peer.get());
  ASSERT_EQ(screens.Screen(), ConnectionScreen::kInGame);
  EXPECT_EQ(world.host.events.back(), "resync");
  EXPECT_EQ(screens.Client()->Room()->start, RelayStart::kFromKept);
  EXPECT_EQ(world.host.checksums.begin()->first, keptTick + 1) << "it goes on from the kept frame";
  // The host's map was cleared, so this compares ticks after the rejoin alone. The peer's map
  // still holds what it verified while the host was away, so ticks the host catches up on are
  // compared too.
  const auto [common, differing] = world.Agreement(*peer);
  EXPECT_GT(common, 100);
  EXPECT_EQ(differing, 0);
}

TEST(ConnectionScreens, ARejoinAfterTheKeepTimeStartsFromAPeersSnapshot) {
  World world;
  ConnectionSettings settings = world.Settings();
  // 60 frames are 1,999,980 µs, just 20 short of this. The link is lost about 30 frames into the
  // 40 of the cut, and the frames left after that carry the wait past the limit.
  settings.keptSnapshotMicros = 2'000'000;
  ConnectionScreens screens(std::move(settings), world.host);
  auto peer = world.Peer();
  ASSERT_TRUE(screens.Connect(0));
  world.Frames(100, screens, peer.get());
  world.cut = true;
  world.Frames(40, screens, peer.get());
  ASSERT_NE(screens.Kept(), nullptr);
  world.cut = false;
  world.Frames(60, screens, peer.get());  // two more seconds: the kept frame expires
  EXPECT_EQ(screens.Kept(), nullptr);

  world.host.checksums.clear();
  // Read before the rejoin as a lower bound: a snapshot taken from the peer later should not lead
  // to a first tick older than this.
  const std::int32_t peerTick = peer->VerifiedTick();
  ASSERT_TRUE(screens.Connect(0));
  world.Frames(150, screens, peer.get());
  ASSERT_EQ(screens.Screen(), ConnectionScreen::kInGame);
  EXPECT_EQ(screens.Client()->Room()->start, RelayStart::kSnapshotFollows);
  EXPECT_EQ(world.host.events.back(), "resync");
  EXPECT_GE(world.host.checksums.begin()->first, peerTick);
  const auto [common, differing] = world.Agreement(*peer);
  EXPECT_GT(common, 100);
  EXPECT_EQ(differing, 0);
}

}  // namespace
