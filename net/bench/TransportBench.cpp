// Loopback throughput: framed envelopes through the lobby connection to an echoing test server,
// beside a raw asio echo of the same payloads (client and server both plain blocking sockets).
#include <benchmark/benchmark.h>

#include <thread>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "net/RoomNetWorkSocket.h"
#include "net/SocketDisPatcher.h"
#include "net/SocketPool.h"
#include "net/testing/LoopbackServer.h"

namespace {

using namespace Corvane;
using asio::ip::tcp;
constexpr int kBatch = 64;  // messages in flight per round

void BM_FramedEnvelopeEcho(benchmark::State& state) {
  const Bytes payload(static_cast<std::size_t>(state.range(0)), 0x42);
  SocketPool pool(2);
  SocketDisPatcher bus;
  // Echo each request's payload back in a server envelope.
  testing::LoopbackServer server([](testing::LoopbackServer::Peer& peer, const Bytes& body) {
    const auto request = PackCodec::Deserialize<Msg::MC2S>(body);
    const Bytes data(request->data().begin(), request->data().end());
    peer.SendFrame(*PackCodec::Serialize(MakeEnvelope<Msg::MS2C>(request->commandid(), std::span<const std::uint8_t>(data))));
  });
  RoomNetWorkSocket socket(SocketConnectionOptions{&pool, &bus});
  int received = 0;
  bus.AddEventListener(1, SocketDisPatcher::OnActionHander(&received, nullptr, [&](const auto&) { ++received; }));
  socket.Connect("127.0.0.1", server.Port(), nullptr);
  const Bytes request = *PackCodec::Serialize(MakeEnvelope<Msg::MC2S>(1, std::span<const std::uint8_t>(payload)));
  for (auto _ : state) {
    received = 0;
    for (int i = 0; i < kBatch; ++i) {
      socket.SendMsg(request);
    }
    while (received < kBatch) {
      socket.Update();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch * state.range(0));
}

void BM_RawAsioEcho(benchmark::State& state) {
  const Bytes payload(static_cast<std::size_t>(state.range(0)), 0x42);
  asio::io_context context;
  tcp::acceptor acceptor(context, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  std::thread echo([&] {
    tcp::socket peer = acceptor.accept();
    peer.set_option(tcp::no_delay(true));
    Bytes buffer(65536);
    asio::error_code error;
    for (;;) {
      const std::size_t n = peer.read_some(asio::buffer(buffer), error);
      if (error) {
        return;
      }
      asio::write(peer, asio::buffer(buffer.data(), n), error);
    }
  });
  tcp::socket client(context);
  client.connect(acceptor.local_endpoint());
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
  echo.join();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch * state.range(0));
}

BENCHMARK(BM_FramedEnvelopeEcho)->Arg(64)->Arg(1024)->Arg(16384)->UseRealTime();
BENCHMARK(BM_RawAsioEcho)->Arg(64)->Arg(1024)->Arg(16384)->UseRealTime();

}  // namespace
