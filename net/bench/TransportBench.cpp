// Loopback throughput, 64 messages in flight per round, against one echo peer that returns every byte
// it reads (a blocking socket on its own thread): framed envelopes through the lobby connection
// (framing, reads into the frame reader, decode, the bounded receive queue, dispatch three per frame
// update) beside a raw asio client writing and reading the same payloads. A lobby request and a
// server envelope with the same fields encode alike, so the echo is a valid reply.
#include <benchmark/benchmark.h>

#include <thread>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "net/RoomNetWorkSocket.h"
#include "net/SocketDisPatcher.h"
#include "net/SocketPool.h"

namespace {

using namespace Corvane;
using asio::ip::tcp;
constexpr int kBatch = 64;

// Echoes one connection until the client closes it.
class EchoPeer {
 public:
  EchoPeer() : acceptor_(context_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)), thread_([this] { Run(); }) {}
  ~EchoPeer() { thread_.join(); }
  EchoPeer(const EchoPeer&) = delete;
  EchoPeer& operator=(const EchoPeer&) = delete;

  [[nodiscard]] std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

 private:
  void Run() {
    tcp::socket peer = acceptor_.accept();
    peer.set_option(tcp::no_delay(true));
    Bytes buffer(std::size_t{256} * 1024);
    asio::error_code error;
    for (;;) {
      const std::size_t n = peer.read_some(asio::buffer(buffer), error);
      if (error) {
        return;
      }
      asio::write(peer, asio::buffer(buffer.data(), n), error);
    }
  }

  asio::io_context context_;
  tcp::acceptor acceptor_;
  std::thread thread_;
};

void BM_FramedEnvelopeEcho(benchmark::State& state) {
  const Bytes payload(static_cast<std::size_t>(state.range(0)), 0x42);
  SocketPool pool;
  SocketDisPatcher bus;
  EchoPeer echo;
  SocketConnectionOptions options;
  options.pool = &pool;
  options.bus = &bus;
  RoomNetWorkSocket socket(options);
  int received = 0;
  bus.AddEventListener(1, SocketDisPatcher::OnActionHander(&received, nullptr, [&](const auto&) { ++received; }));
  socket.Connect("127.0.0.1", echo.Port(), nullptr);
  const Bytes request = *PackCodec::Serialize(MakeEnvelope<Msg::MC2S>(1, std::span<const std::uint8_t>(payload)));
  for (auto _ : state) {
    received = 0;
    for (int i = 0; i < kBatch; ++i) {
      socket.SendMsg(request);
    }
    while (received < kBatch) {
      socket.Update();
      if (socket.Queued() == 0) {
        std::this_thread::yield();  // a frame loop does not spin; let the completions run
      }
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch * state.range(0));
}

void BM_RawAsioEcho(benchmark::State& state) {
  const Bytes payload(static_cast<std::size_t>(state.range(0)), 0x42);
  EchoPeer echo;
  asio::io_context context;
  tcp::socket client(context);
  client.connect(tcp::endpoint(asio::ip::address_v4::loopback(), echo.Port()));
  client.set_option(tcp::no_delay(true));
  Bytes back(payload.size());
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      asio::write(client, asio::buffer(payload));
    }
    for (int i = 0; i < kBatch; ++i) {
      asio::read(client, asio::buffer(back));
    }
  }
  client.close();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch * state.range(0));
}

BENCHMARK(BM_FramedEnvelopeEcho)->Arg(64)->Arg(1024)->Arg(16384)->UseRealTime();
BENCHMARK(BM_RawAsioEcho)->Arg(64)->Arg(1024)->Arg(16384)->UseRealTime();

}  // namespace
