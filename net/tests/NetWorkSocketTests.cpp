#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/BattleNetWorkSocket.h"
#include "net/RoomNetWorkSocket.h"
#include "net/SocketDisPatcher.h"
#include "net/SocketPool.h"
#include "net/testing/LoopbackServer.h"
#include "net/testing/RefusingPort.h"
#include "net/testing/ResidentMemory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace Corvane {
namespace {

using testing::Framed;
using testing::LoopbackServer;
using testing::PumpUntil;
using Peer = LoopbackServer::Peer;
using namespace std::chrono_literals;
using Dispatched = std::pair<std::int32_t, std::optional<Bytes>>;

Bytes Envelope(std::int32_t id, std::optional<Bytes> data = std::nullopt) {
  return *PackCodec::Serialize(data ? MakeEnvelope<Msg::MS2C>(id, std::span<const std::uint8_t>(*data))
                                    : MakeEnvelope<Msg::MS2C>(id));
}

// An envelope of id 1 followed by `count` unknown fields.
Bytes UnknownFields(int count) {
  Bytes body{0x08, 0x01};
  for (int i = 0; i < count; ++i) {
    body.insert(body.end(), {0x18, 0x01});
  }
  return body;
}

// A connection on its own pool and bus against a loopback server; records what the bus dispatches.
template <class Socket>
class Connection {
 public:
  explicit Connection(LoopbackServer::FrameHandler onFrame = {}, SocketConnectionOptions options = {})
      : server(std::move(onFrame)), socket(std::make_unique<Socket>(WithOwnPoolAndBus(options))) {
    for (const std::int32_t id : {-10003, 0, 1, 2, 3, 4, 5, kLobbyConnectionLost, kBattleConnectionLost}) {
      bus.AddEventListener(id, SocketDisPatcher::OnActionHander(this, nullptr, [this, id](const std::optional<Bytes>& data) {
        got.emplace_back(id, data);
        if (onDispatch) {
          onDispatch(id);
        }
      }));
    }
  }

  std::shared_ptr<Peer> Connect() {
    socket->Connect("127.0.0.1", server.Port(), [this] { ++connected; });
    return server.WaitForPeer();
  }
  bool PumpUntilGot(std::size_t count) {
    return PumpUntil([&] { socket->Update(); }, [&] { return got.size() >= count; });
  }
  // Lets late surprises (a second lost report, a stray frame) arrive before a test checks.
  void Settle() {
    static_cast<void>(PumpUntil([&] { socket->Update(); }, [] { return false; }, 50ms));
  }
  std::vector<std::int32_t> Ids() const {
    std::vector<std::int32_t> ids;
    for (const auto& entry : got) {
      ids.push_back(entry.first);
    }
    return ids;
  }

  SocketConnectionOptions WithOwnPoolAndBus(SocketConnectionOptions options) {
    options.pool = &pool;
    options.bus = &bus;
    return options;
  }

  SocketPool pool{2};
  SocketDisPatcher bus;
  LoopbackServer server;
  std::vector<Dispatched> got;
  std::function<void(std::int32_t)> onDispatch;
  int connected = 0;
  std::unique_ptr<Socket> socket;  // last: goes first, while pool and server still run
};

using Room = Connection<RoomNetWorkSocket>;

TEST(RoomNetWorkSocket, RequestAndReplyPingPong) {
  // The server answers every request id n with id n + 1 and the same data (or none).
  Room c([](Peer& peer, const Bytes& body) {
    const auto request = PackCodec::Deserialize<Msg::MC2S>(body);
    ASSERT_TRUE(request);
    peer.SendFrame(Envelope(request->commandid() + 1, EnvelopeData(*request)));
  });
  const auto peer = c.Connect();
  ASSERT_TRUE(peer);
  EXPECT_EQ(c.connected, 1);
  // Each reply's handler sends the next request from inside the dispatch.
  c.onDispatch = [&](std::int32_t id) {
    if (id < 5) {
      const Bytes data{static_cast<std::uint8_t>(id)};
      EXPECT_TRUE(c.socket->SendMsg(*PackCodec::Serialize(MakeEnvelope<Msg::MC2S>(id, std::span<const std::uint8_t>(data)))));
    }
  };
  EXPECT_TRUE(c.socket->SendMsg(*PackCodec::Serialize(MakeEnvelope<Msg::MC2S>(0))));
  ASSERT_TRUE(c.PumpUntilGot(5));
  EXPECT_EQ(c.Ids(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(c.got[0].second, std::nullopt);
  EXPECT_EQ(c.got[4].second, Bytes{4});
  const auto frames = peer->WaitForFrames(5);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(PackCodec::Deserialize<Msg::MC2S>(frames[2])->commandid(), 2);
}

TEST(RoomNetWorkSocket, ManyFramesInOneReadAreDispatchedThreePerUpdate) {
  Room c;
  const auto peer = c.Connect();
  ASSERT_TRUE(peer);
  peer->SendRaw(Framed({Envelope(1), Envelope(2, Bytes{7}), Envelope(3), Envelope(4), Envelope(5)}));
  ASSERT_TRUE(PumpUntil([] {}, [&] { return c.socket->Queued() == 5; }));
  c.socket->Update();
  EXPECT_EQ(c.Ids(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(c.got[1].second, Bytes{7});
  c.socket->Update();
  EXPECT_EQ(c.Ids(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  c.socket->Update();
  EXPECT_EQ(c.got.size(), 5u);
}

TEST(RoomNetWorkSocket, FramesSplitAtEveryByteArriveWhole) {
  Room c;
  const auto peer = c.Connect();
  ASSERT_TRUE(peer);
  // The empty body decodes as an envelope without an id, which reads as 0.
  const Bytes stream = Framed({Envelope(1, Bytes{1, 2, 3}), Bytes{}, Envelope(2, Bytes(40, 9)), Envelope(3)});
  peer->SendInPieces(stream, 1, 1ms);
  ASSERT_TRUE(c.PumpUntilGot(4));
  EXPECT_EQ(c.Ids(), (std::vector<std::int32_t>{1, 0, 2, 3}));
  EXPECT_EQ(c.got[0].second, (Bytes{1, 2, 3}));
  EXPECT_EQ(c.got[2].second, Bytes(40, 9));
}

TEST(RoomNetWorkSocket, LostConnectionComesOnceBehindWhatWasQueued) {
  struct Case {
    const char* name;
    std::function<void(Peer&)> fault;
    bool clientCloses;  // the client, not the server, ends the connection
  };
  const Case cases[] = {
      {"server closes", [](Peer& p) { p.Close(); }, false},
      {"dropped mid-frame", [](Peer& p) { p.SendRaw(Bytes{0, 0, 0, 9, 1, 2}); p.Close(); }, false},
      {"negative length", [](Peer& p) { p.SendRaw(Bytes{0xFF, 0xFF, 0xFF, 0xF0, 1, 2, 3}); }, true},
      {"length over the limit", [](Peer& p) { p.SendRaw(Bytes{0x00, 0x00, 0x10, 0x01}); }, true},
      {"garbage", [](Peer& p) { p.SendRaw(Bytes{0x47, 0x45, 0x54, 0x20, 0x2F, 0x20, 0x48}); }, true},
      {"body that is no envelope", [](Peer& p) { p.SendFrame(Bytes{0x0F, 0x01}); }, true},
      {"more unknown fields than kept", [](Peer& p) { p.SendFrame(UnknownFields(MessageCodec::kMaxUnknownFields + 1)); },
       true},
  };
  SocketConnectionOptions options;
  options.maxFrameBody = 4096;
  for (const auto& c : cases) {
    Room room({}, options);
    const auto peer = room.Connect();
    ASSERT_TRUE(peer) << c.name;
    peer->SendRaw(Framed({Envelope(1), Envelope(2)}));
    c.fault(*peer);
    peer->SendFrame(Envelope(3), 20ms);  // after the fault: never dispatched
    ASSERT_TRUE(room.PumpUntilGot(3)) << c.name;
    room.Settle();
    EXPECT_EQ(room.Ids(), (std::vector<std::int32_t>{1, 2, kLobbyConnectionLost})) << c.name;
    EXPECT_EQ(room.got.back().second, std::nullopt) << c.name;
    if (c.clientCloses) {
      EXPECT_TRUE(peer->WaitForClosed()) << c.name;
    }
  }
}

TEST(RoomNetWorkSocket, RefusedConnectIsReportedAsAFailedConnect) {
  const testing::RefusingPort refusing;
  const std::uint16_t port = refusing.Port();
  Room c;
  int failed = 0;
  SocketConnection::SetConnectFailReport([&] { ++failed; });
  c.socket->Connect("127.0.0.1", port, [&] { ++c.connected; });
  EXPECT_EQ(failed, 1);
  c.socket->Connect("not-an-address", port, [&] { ++c.connected; });
  EXPECT_EQ(failed, 2);
  c.socket->AsyncConnect("127.0.0.1", port, [&] { ++c.connected; });
  EXPECT_TRUE(PumpUntil([&] { c.socket->Update(); }, [&] { return failed == 3; }));
  c.socket->DisConnect();  // never connected: nothing happens
  c.Settle();
  SocketConnection::SetConnectFailReport(nullptr);
  EXPECT_EQ(c.connected, 0);
  EXPECT_TRUE(c.got.empty());
}

TEST(RoomNetWorkSocket, ReconnectStartsACleanStreamAndSendsWhatWaited) {
  Room c;
  auto first = c.Connect();
  ASSERT_TRUE(first);
  first->SendRaw(Bytes{0, 0, 0, 20, 0x08});  // a frame cut off by the drop
  first->Close();
  ASSERT_TRUE(c.PumpUntilGot(1));
  EXPECT_EQ(c.Ids(), std::vector<std::int32_t>{kLobbyConnectionLost});

  // Sent while there is no connection: waits and leaves once connected again.
  EXPECT_TRUE(c.socket->SendMsg(*PackCodec::Serialize(MakeEnvelope<Msg::MC2S>(7))));
  const auto second = c.Connect();
  ASSERT_TRUE(second);
  EXPECT_EQ(c.connected, 2);
  const auto frames = second->WaitForFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(PackCodec::Deserialize<Msg::MC2S>(frames[0])->commandid(), 7);
  second->SendFrame(Envelope(4, Bytes{4}));
  ASSERT_TRUE(c.PumpUntilGot(2));
  EXPECT_EQ(c.got[1], (Dispatched{4, Bytes{4}}));
}

TEST(RoomNetWorkSocket, ConnectWhileConnectedKeepsTheCallbackAndDisConnectReportsLost) {
  Room c;
  ASSERT_TRUE(c.Connect());
  int second = 0;
  c.socket->Connect("127.0.0.1", c.server.Port(), [&] { ++second; });
  c.socket->OnConnectOk();
  EXPECT_EQ(c.connected, 2);  // the first callback is still the one kept
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(c.server.WaitForPeer(50ms));
  c.socket->DisConnect();
  ASSERT_TRUE(c.PumpUntilGot(1));
  c.Settle();
  EXPECT_EQ(c.Ids(), std::vector<std::int32_t>{kLobbyConnectionLost});
}

TEST(RoomNetWorkSocket, LoginFailForgetsTheConnectionUntilItsNextRead) {
  Room c;
  const auto peer = c.Connect();
  ASSERT_TRUE(peer);
  c.socket->LoginFail();
  EXPECT_TRUE(c.socket->SendMsg(*PackCodec::Serialize(MakeEnvelope<Msg::MC2S>(1))));  // waits for a connection
  c.Settle();
  EXPECT_TRUE(c.got.empty());
  peer->SendFrame(Envelope(1));  // read by the forgotten socket: reported lost instead
  ASSERT_TRUE(c.PumpUntilGot(1));
  c.Settle();
  EXPECT_EQ(c.Ids(), std::vector<std::int32_t>{kLobbyConnectionLost});
  EXPECT_TRUE(peer->WaitForFrames(1, 50ms).empty());
  c.socket->CloseSocket();  // the report itself, as scripts may call it
  ASSERT_TRUE(c.PumpUntilGot(2));
}

TEST(RoomNetWorkSocket, AsyncConnectRunsItsCallbackInTheFrameUpdateBeforeAnyEnvelope) {
  Room c([](Peer& peer, const Bytes&) { peer.SendFrame(Envelope(1)); });
  std::vector<std::string> order;
  const auto mainThread = std::this_thread::get_id();
  c.onDispatch = [&](std::int32_t) { order.push_back("envelope"); };
  // A host name, resolved on the way.
  c.socket->AsyncConnect("localhost", c.server.Port(), [&] {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    order.push_back("connected");
    EXPECT_TRUE(c.socket->SendMsg(*PackCodec::Serialize(MakeEnvelope<Msg::MC2S>(0))));
  });
  ASSERT_TRUE(c.PumpUntilGot(1));
  EXPECT_EQ(order, (std::vector<std::string>{"connected", "envelope"}));
}

TEST(RoomNetWorkSocket, SendsLeaveWholeAndInOrder) {
  Room c;
  // Queued before the connection exists, then a burst once it does.
  for (std::uint8_t i = 0; i < 10; ++i) {
    EXPECT_TRUE(c.socket->SendMsg(Bytes(3000, i)));
  }
  const auto peer = c.Connect();
  ASSERT_TRUE(peer);
  for (std::uint8_t i = 10; i < 200; ++i) {
    EXPECT_TRUE(c.socket->SendMsg(Bytes(1 + i * 37 % 5000, i)));
  }
  const auto frames = peer->WaitForFrames(200);
  ASSERT_EQ(frames.size(), 200u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(frames[i], Bytes(i < 10 ? 3000 : 1 + i * 37 % 5000, static_cast<std::uint8_t>(i))) << i;
  }
}

TEST(RoomNetWorkSocket, DestroyedWithCompletionsPending) {
  for (int round = 0; round < 10; ++round) {
    Room c([](Peer& peer, const Bytes& body) { peer.SendFrame(body); });
    const auto peer = c.Connect();
    ASSERT_TRUE(peer);
    peer->SendRaw(Framed(std::vector<Bytes>(50, Envelope(1, Bytes(500, 1)))));
    for (int i = 0; i < 100; ++i) {
      EXPECT_TRUE(c.socket->SendMsg(Bytes(2000, 2)));
    }
    if (round % 2 == 1) {
      c.socket->Update();
    }
    c.socket.reset();  // reads, writes and queued envelopes still in flight
  }
}

// The frames of `count` server envelopes of id `id` whose data starts with their index (4 bytes,
// little-endian), made on the server thread as the socket takes them.
std::function<bool(Bytes&)> Numbered(std::int32_t id, int count, std::function<std::size_t(int)> size) {
  return [id, count, size = std::move(size), next = 0](Bytes& chunk) mutable {
    while (chunk.size() < 64 * 1024 && next < count) {
      Bytes data(std::max<std::size_t>(4, size(next)), static_cast<std::uint8_t>(next));
      for (int b = 0; b < 4; ++b) {
        data[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(next >> (8 * b));
      }
      const Bytes frame = *MakeData(*PackCodec::Serialize(MakeEnvelope<Msg::MS2C>(id, std::span<const std::uint8_t>(data))));
      chunk.insert(chunk.end(), frame.begin(), frame.end());
      ++next;
    }
    return next < count;
  };
}

// Counts what a numbered stream delivers, and what is out of place.
struct NumberedTally {
  explicit NumberedTally(std::function<std::size_t(int)> size) : size(std::move(size)) {}
  void operator()(const std::optional<Bytes>& data) {
    const bool whole = data && data->size() == std::max<std::size_t>(4, size(next)) &&
                       ((*data)[0] | (*data)[1] << 8 | (*data)[2] << 16 | (*data)[3] << 24) == next;
    wrong += whole ? 0 : 1;
    ++next;
  }
  std::function<std::size_t(int)> size;
  int next = 0;   // envelopes received
  int wrong = 0;  // of them, missing, repeated, cut or out of order
};

TEST(RoomNetWorkSocket, ReceivingPausesAtEitherBoundOfTheQueueAndLosesNothing) {
  struct Case {
    const char* name;
    std::size_t body;
    std::size_t maxItems;  // the bound of the two the stream reaches first
    std::size_t maxBytes;
  };
  const Case cases[] = {
      {"items", 10, 64, 1 << 20},
      {"bytes", 1000, 4096, 16 * 1024},
  };
  constexpr int kCount = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SocketConnectionOptions options;
    options.receive = {c.maxItems, c.maxBytes};
    Room room({}, options);
    const auto size = [&c](int) { return c.body; };
    NumberedTally tally(size);
    room.bus.AddEventListener(7, SocketDisPatcher::OnActionHander(&tally, nullptr, std::ref(tally)));
    const auto peer = room.Connect();
    ASSERT_TRUE(peer);
    peer->SendStream(Numbered(7, kCount, size));
    // Nothing drains: the queue fills to a bound and stays there, the rest waits in TCP.
    ASSERT_TRUE(PumpUntil([] {}, [&] { return room.socket->Queued() >= c.maxItems || room.socket->QueuedBytes() >= c.maxBytes; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_LE(room.socket->Queued(), c.maxItems);
    EXPECT_LT(room.socket->QueuedBytes(), c.maxBytes + c.body + 16);
    ASSERT_TRUE(PumpUntil([&] { while (room.socket->Queued() > 0) room.socket->Update(); },
                          [&] { return tally.next == kCount; }))
        << tally.next << " received, " << room.socket->Queued() << " queued, " << room.Ids().size() << " others";
    EXPECT_EQ(tally.wrong, 0);
  }
}

// A server sending as fast as it can against a client that dispatches three envelopes a frame and
// now and then has a long frame: the queue stops the reads instead of growing. 10^6 envelopes in
// optimised builds; sanitizers and -O0 run 10^5.
TEST(RoomNetWorkSocket, FloodArrivesWholeInOrderWithinBoundedMemory) {
  const int count = testing::kOptimised ? 1'000'000 : 100'000;
  constexpr ReceiveLimits kLimits;
  // What the bounds let the queue hold (its bytes, a frame over them, per-envelope upkeep), with
  // room for the allocator; unbounded, the same flood grew the client by a gigabyte and more.
  constexpr std::size_t kResidentBound = kLimits.maxBytes + std::size_t{16} * 1024 * 1024;
  // Mostly small envelopes, every thousandth one of 60 KiB.
  const auto size = [](int i) -> std::size_t { return i % 1000 == 999 ? 60 * 1024 : static_cast<std::size_t>(i % 97) * 13; };
  Room c;
  NumberedTally tally(size);
  c.bus.AddEventListener(7, SocketDisPatcher::OnActionHander(&tally, nullptr, std::ref(tally)));
  const auto peer = c.Connect();
  ASSERT_TRUE(peer);
  const std::size_t baseline = testing::ResidentBytes();
  std::size_t resident = 0;
  std::size_t queued = 0;
  std::size_t queuedBytes = 0;
  int longFrames = 0;
  peer->SendStream(Numbered(7, count, size));
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  for (int frame = 1; tally.next < count && std::chrono::steady_clock::now() < deadline; ++frame) {
    c.socket->Update();
    if (frame % 20'000 == 0) {
      // A long frame: the server fills the queue meanwhile, up to a bound.
      ++longFrames;
      static_cast<void>(PumpUntil([] {}, [&] {
        return c.socket->Queued() >= kLimits.maxItems || c.socket->QueuedBytes() >= kLimits.maxBytes ||
               tally.next + static_cast<int>(c.socket->Queued()) == count;
      }));
      resident = std::max(resident, testing::ResidentBytes());
    }
    queued = std::max(queued, c.socket->Queued());
    queuedBytes = std::max(queuedBytes, c.socket->QueuedBytes());
  }
  EXPECT_EQ(tally.next, count);
  EXPECT_EQ(tally.wrong, 0);
  EXPECT_GT(longFrames, 0);
  EXPECT_LE(queued, kLimits.maxItems);
  EXPECT_LT(queuedBytes, kLimits.maxBytes + 64 * 1024);
  if (!testing::kSanitized) {
    EXPECT_LT(resident - std::min(resident, baseline), kResidentBound)
        << "resident " << resident / 1024 << " KiB, " << baseline / 1024 << " KiB before";
  }
}

TEST(RoomNetWorkSocket, SendMsgRefusesWhatWouldPassTheSendQueueBound) {
  SocketConnectionOptions options;
  options.maxSendBytes = 10'000;
  Room c({}, options);
  // Not connected yet, so everything waits: ten frames of 1000 bytes fill the bound exactly.
  for (std::uint8_t i = 0; i < 10; ++i) {
    EXPECT_TRUE(c.socket->SendMsg(Bytes(996, i)));
  }
  EXPECT_FALSE(c.socket->SendMsg(Bytes{}));  // even an empty frame has its 4-byte header
  const auto peer = c.Connect();
  ASSERT_TRUE(peer);
  const auto frames = peer->WaitForFrames(10);
  ASSERT_EQ(frames.size(), 10u);
  EXPECT_EQ(frames[9], Bytes(996, 9));
  // Sent and gone, so the bound has room again once the write's completion has run, which may be
  // after the server has read the frames.
  EXPECT_TRUE(PumpUntil([] {}, [&] { return c.socket->SendMsg(Bytes(9996, 10)); }));
  EXPECT_EQ(peer->WaitForFrames(11).back(), Bytes(9996, 10));
}

TEST(BattleNetWorkSocket, LostConnectionIsRaisedOnlyDuringAMatch) {
  for (const bool playing : {true, false}) {
    Connection<BattleNetWorkSocket> c;
    BattleNetWorkSocket::SetMatchPlaying(playing);
    auto peer = c.Connect();
    ASSERT_TRUE(peer);
    peer->SendFrame(*PackCodec::Serialize(MakeEnvelope<BattleMsg::BS2C>(-10003)));
    peer->SendFrame(*PackCodec::Serialize(MakeEnvelope<BattleMsg::BS2C>(1)));
    peer->Close();
    ASSERT_TRUE(c.PumpUntilGot(playing ? 3 : 2));
    c.Settle();
    const std::vector<std::int32_t> expected =
        playing ? std::vector<std::int32_t>{-10003, 1, kBattleConnectionLost} : std::vector<std::int32_t>{-10003, 1};
    EXPECT_EQ(c.Ids(), expected);
  }
}

// The components side by side on one persistent object, each made once and again once destroyed.
TEST(NetWorkSocketBase, InstanceLivesOnThePersistentNetWorkSocketManager) {
  engine::Engine engine;
  RoomNetWorkSocket* room = RoomNetWorkSocket::Instance();
  BattleNetWorkSocket* battle = BattleNetWorkSocket::Instance();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(battle, nullptr);
  engine::GameObject* host = room->GetGameObject();
  EXPECT_EQ(host->GetName(), "NetWorkSocketManager");
  EXPECT_EQ(battle->GetGameObject(), host);
  EXPECT_EQ(host->GetScene().Name(), engine::SceneSystem::kPersistentSceneName);
  EXPECT_EQ(RoomNetWorkSocket::Instance(), room);
  EXPECT_EQ(host->GetComponents<RoomNetWorkSocket>().size(), 1u);

  engine::Object::Destroy(room);  // outside a frame: at once
  RoomNetWorkSocket* again = RoomNetWorkSocket::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetGameObject(), host) << "the object is found by its name";
  EXPECT_EQ(BattleNetWorkSocket::Instance(), battle);

  engine::Object::Destroy(host);
  EXPECT_NE(RoomNetWorkSocket::Instance(), nullptr);
  EXPECT_EQ(RoomNetWorkSocket::Instance()->GetGameObject(), BattleNetWorkSocket::Instance()->GetGameObject());
  EXPECT_EQ(engine::GameObject::Find("NetWorkSocketManager"), RoomNetWorkSocket::Instance()->GetGameObject());
}

}  // namespace
}  // namespace Corvane
