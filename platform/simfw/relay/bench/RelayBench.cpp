// The relay service on loopback TCP beside a raw echo of the same bytes, both reached through the
// same client transport (its I/O thread, framing and queues), so the difference is the relay's own
// work: decoding, the room's confirmation and the fan-out to every member.
// - Round trip: one client's Ping answered by Pong, against the echo of the Ping's bytes.
// - Tick confirmation for 2, 4 and 8 clients: every client sends its TickData for the next tick and
//   waits for that tick's Confirmed, against every client's TickData echoed back to it.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "platform/simfw/relay/RelayServer.h"
#include "platform/simfw/relay/TcpRelayTransport.h"

namespace {

using namespace simfw;
using namespace simfw::relay;
using asio::ip::tcp;

constexpr std::int32_t kFirstTick = 8;

std::vector<std::uint8_t> Body(const Message& message) {
  std::vector<std::uint8_t> body;
  Encode(message, body);
  return body;
}

// Echoes every byte of every connection back to it, on one I/O thread.
class EchoServer {
 public:
  EchoServer() : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~EchoServer() {
    io_.stop();
    thread_.join();
  }
  EchoServer(const EchoServer&) = delete;
  EchoServer& operator=(const EchoServer&) = delete;
  [[nodiscard]] std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

 private:
  struct Peer {
    explicit Peer(tcp::socket s) : socket(std::move(s)) {}
    tcp::socket socket;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(64 * 1024);
  };
  void Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, tcp::socket socket) {
      if (error) return;
      socket.set_option(tcp::no_delay(true));
      Echo(std::make_shared<Peer>(std::move(socket)));
      Accept();
    });
  }
  static void Echo(const std::shared_ptr<Peer>& peer) {
    peer->socket.async_read_some(asio::buffer(peer->buffer),
                                 [peer](const asio::error_code& error, std::size_t n) {
                                   if (error) return;
                                   asio::error_code ignored;
                                   asio::write(peer->socket, asio::buffer(peer->buffer.data(), n), ignored);
                                   Echo(peer);
                                 });
  }
  asio::io_context io_;
  tcp::acceptor acceptor_;
  std::thread thread_;
};

std::unique_ptr<TcpRelayTransport> Open(std::uint16_t port) {
  auto transport = std::make_unique<TcpRelayTransport>();
  transport->Open({"127.0.0.1", port});
  return transport;
}

// The next body that satisfies `wanted`, others skipped.
template <class Wanted>
void Await(RelayTransport& transport, Wanted wanted) {
  std::vector<std::uint8_t> body;
  for (;;) {
    while (transport.Receive(body)) {
      if (wanted(body)) return;
    }
    transport.Wait(1'000);
  }
}

// `count` clients in one relay room of `count` players, the match started.
struct Room {
  explicit Room(int count) : server({}) {
    if (!server.Listen()) std::abort();
    server.Start();
    for (int slot = 0; slot < count; ++slot) {
      clients.push_back(Open(server.Port()));
      clients.back()->Send(Body(Hello{}));
      JoinRoom join;
      join.room = "bench";
      join.roomPlayers = static_cast<std::uint8_t>(count);
      join.firstTick = kFirstTick;
      join.wantedSlots = {slot};
      clients.back()->Send(Body(join));
    }
    for (auto& client : clients) {
      Await(*client, [](const auto& body) {
        const auto message = Decode(body);
        return message && std::holds_alternative<Started>(*message);
      });
    }
  }
  RelayServer server;
  std::vector<std::unique_ptr<TcpRelayTransport>> clients;
};

SlotTickData Input() {
  SlotTickData data;
  data.flags = kSlotConnected | kSlotRepeatable;
  data.inputBytes = 81;  // the match's input record on the wire
  for (std::uint8_t i = 0; i < data.inputBytes; ++i) data.input[i] = i;
  return data;
}

void BM_RelayRoundTrip(benchmark::State& state) {
  Room room(2);
  const std::vector<std::uint8_t> ping = Body(Ping{42});
  for (auto _ : state) {
    room.clients[0]->Send(ping);
    Await(*room.clients[0], [](const auto& body) { return !body.empty() && body[0] == Body(Pong{})[0]; });
  }
}
BENCHMARK(BM_RelayRoundTrip)->UseRealTime();

void BM_EchoRoundTrip(benchmark::State& state) {
  EchoServer echo;
  auto client = Open(echo.Port());
  const std::vector<std::uint8_t> ping = Body(Ping{42});
  for (auto _ : state) {
    client->Send(ping);
    Await(*client, [](const auto&) { return true; });
  }
}
BENCHMARK(BM_EchoRoundTrip)->UseRealTime();

void BM_RelayTickConfirmation(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Room room(count);
  const SlotTickData input = Input();
  std::int32_t tick = kFirstTick;
  for (auto _ : state) {
    ++tick;
    for (int slot = 0; slot < count; ++slot)
      room.clients[static_cast<std::size_t>(slot)]->Send(Body(TickData{tick, slot, input}));
    for (auto& client : room.clients) {
      Await(*client, [tick](const auto& body) { return PeekConfirmedTick(body) == tick; });
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RelayTickConfirmation)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();

void BM_EchoTickData(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  EchoServer echo;
  std::vector<std::unique_ptr<TcpRelayTransport>> clients;
  for (int i = 0; i < count; ++i) clients.push_back(Open(echo.Port()));
  const SlotTickData input = Input();
  std::int32_t tick = kFirstTick;
  for (auto _ : state) {
    ++tick;
    for (int slot = 0; slot < count; ++slot)
      clients[static_cast<std::size_t>(slot)]->Send(Body(TickData{tick, slot, input}));
    for (auto& client : clients) Await(*client, [](const auto&) { return true; });
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EchoTickData)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();

}  // namespace
