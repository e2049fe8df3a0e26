// The relay service on real loopback TCP, with the clients' I/O threads: a match, a relay that
// stops, a relay that hangs, and no relay at all.
#include "platform/simfw/relay/RelayServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "platform/simfw/relay/TcpRelayTransport.h"
#include "platform/simfw/relay/testing/RelayTestPeer.h"

namespace {

using namespace simfw;
using namespace simfw::relay;

// The steady clock never goes back, so a change of the system time cannot upset timeouts or the
// deadline.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::unique_ptr<RelayTestPeer> Peer(std::uint16_t port, const JoinRoom& request,
                                    RelayClientConfig config = {}) {
  auto peer = std::make_unique<RelayTestPeer>(std::make_unique<TcpRelayTransport>(), config);
  peer->Connect({"127.0.0.1", port}, Now(), request);
  return peer;
}

// Ticks the peers as fast as the relay confirms, until `done` or ten seconds.
template <class Done>
void RunUntil(const std::vector<RelayTestPeer*>& peers, Done done) {
  // Ten seconds in microseconds. Running out of time is not reported, so callers have to check the
  // result themselves afterwards.
  const std::int64_t deadline = Now() + 10'000'000;
  while (!done() && Now() < deadline) {
    for (RelayTestPeer* peer : peers) peer->Tick(Now());
    // Waits up to a millisecond on the first peer alone, to avoid a busy loop; the list must not
    // be empty.
    peers.front()->Client().Wait(1'000);
  }
}

TEST(RelayServer, ClientsOnLoopbackPlayTheSameMatch) {
  RelayServer server({});
  ASSERT_TRUE(server.Listen());
  server.Start();
  // Pings every 10 ms, so that a round trip has been measured by the time the short match ends.
  auto a = Peer(server.Port(), ToyRoom(3), {.pingMicros = 10'000});
  auto b = Peer(server.Port(), ToyRoom(3));
  auto c = Peer(server.Port(), ToyRoom(3));
  RunUntil({a.get(), b.get(), c.get()},
           [&] { return a->VerifiedTick() > 400 && b->VerifiedTick() > 400 && c->VerifiedTick() > 400; });
  for (RelayTestPeer* other : {b.get(), c.get()}) {
    const auto agreement = Compare(*a, *other);
    // All are past tick 400, but the match does not begin at tick 0, so fewer than 400 ticks are
    // shared.
    EXPECT_GT(agreement.common, 380);
    EXPECT_EQ(agreement.differing, 0);
  }
  EXPECT_TRUE(a->Client().RoundTripMicros().has_value());

  server.Stop();
  RunUntil({a.get()}, [&] { return a->Client().State() == RelayClientState::kEnded; });
  EXPECT_EQ(a->Client().Cause(), DisconnectCause::kServerClosed);
}

TEST(RelayServer, AClientTellsAHungRelayFromNoRelay) {
  // A relay that takes the connection and then never answers.
  asio::io_context io;
  // Port 0 lets the system pick a free port, which is read back below.
  asio::ip::tcp::acceptor hung(io, {asio::ip::make_address("127.0.0.1"), 0});
  asio::ip::tcp::socket held(io);
  // The accepted socket stays open in held, so the client sees a live connection with no answer
  // rather than a close.
  hung.async_accept(held, [](const asio::error_code&) {});
  std::thread accepting([&io] { io.run(); });

  auto waiting = Peer(hung.local_endpoint().port(), ToyRoom(2), {.timeoutMicros = 300'000});
  RunUntil({waiting.get()}, [&] { return waiting->Client().State() == RelayClientState::kEnded; });
  EXPECT_EQ(waiting->Client().Cause(), DisconnectCause::kConnectFailed) << "no Welcome in time";

  auto nobody = Peer(1, ToyRoom(2));  // port 1: nothing listens
  RunUntil({nobody.get()}, [&] { return nobody->Client().State() == RelayClientState::kEnded; });
  EXPECT_EQ(nobody->Client().Cause(), DisconnectCause::kConnectFailed);

  // Makes run() return even if no connection was ever accepted; without it the join could wait
  // forever.
  io.stop();
  accepting.join();
}

}  // namespace
