#include "net/SocketClient.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "net/SocketPool.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

// What the client handed over, in order, through its event queue.
class Events {
 public:
  struct Event {
    int id;
    Bytes rest;  // the buffer's bytes after what its reader had taken
  };

  explicit Events(ReceiveLimits limits = {}) : queue(limits) {}

  // The first n events, waiting up to 5 s for them; drains the queue as they come.
  std::vector<Event> WaitFor(std::size_t n) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    for (;;) {
      while (auto event = queue.Pop()) events_.push_back(Take(event->first, *event->second));
      if (events_.size() >= n || std::chrono::steady_clock::now() > deadline) return events_;
      std::this_thread::sleep_for(1ms);
    }
  }

  SocketEventQueue queue;

 private:
  static Event Take(int id, const ByteBuffer& buffer) {
    return {id, buffer.IsReading() ? buffer.Unread() : buffer.ToBytes()};
  }

  std::vector<Event> events_;
};

// A raw TCP peer on 127.0.0.1 driven by blocking calls from the test thread.
struct Peer {
  asio::io_context io;
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  tcp::socket socket{io};

  int Port() const { return acceptor.local_endpoint().port(); }
  void Accept() { acceptor.accept(socket); }
  void Send(const Bytes& bytes) { asio::write(socket, asio::buffer(bytes)); }
  Bytes Receive(std::size_t n) {
    Bytes bytes(n);
    asio::read(socket, asio::buffer(bytes));
    return bytes;
  }
};

Bytes Frame(std::int16_t id, const Bytes& payload) {
  const std::size_t length = payload.size() + 2;
  ByteBuffer frame;
  const bool written = frame.WriteShort(static_cast<std::int16_t>(length)) && frame.WriteShort(id);
  for (const std::uint8_t b : payload) (void)frame.WriteByte(b);
  EXPECT_TRUE(written);
  return frame.ToBytes();
}

// Connects the client to the peer and waits for the connect event.
void ConnectTo(SocketClient& client, Peer& peer, Events& events) {
  client.ConnectServer("127.0.0.1", peer.Port());
  peer.Accept();
  ASSERT_EQ(events.WaitFor(1).at(0).id, Protocal::Connect);
}

SocketClientOptions On(SocketPool& pool) {
  SocketClientOptions options;
  options.pool = &pool;
  return options;
}

TEST(SocketClient, DeliversSplitAndCoalescedFramesInOrderAndSendsFramed) {
  SocketPool pool;
  Events events;
  Peer peer;
  SocketClient client(events.queue, On(pool));
  ConnectTo(client, peer, events);

  Bytes two = Frame(7, {1, 2});
  const Bytes second = Frame(8, {});
  two.insert(two.end(), second.begin(), second.end());
  peer.Send(two);  // two frames in one write
  const Bytes split = Frame(-3, {5, 6, 7});
  peer.Send(Bytes(split.begin(), split.begin() + 3));
  std::this_thread::sleep_for(20ms);
  peer.Send(Bytes(split.begin() + 3, split.end()));  // one frame over two writes

  const auto got = events.WaitFor(4);
  ASSERT_EQ(got.size(), 4U);
  EXPECT_EQ(got[1].id, 7);
  EXPECT_EQ(got[1].rest, (Bytes{1, 2}));
  EXPECT_EQ(got[2].id, 8);
  EXPECT_TRUE(got[2].rest.empty());
  EXPECT_EQ(got[3].id, -3);
  EXPECT_EQ(got[3].rest, (Bytes{5, 6, 7}));

  ByteBuffer message;
  ASSERT_TRUE(message.WriteShort(42) && message.WriteString("hi"));
  ASSERT_TRUE(client.SendMessage(message));
  EXPECT_EQ(peer.Receive(8), (Bytes{6, 0, 42, 0, 2, 0, 'h', 'i'}));

  // The largest body a 16-bit length can carry leaves whole; one byte more is refused.
  ASSERT_TRUE(client.WriteMessage(Bytes(SocketClient::kMaxBody, 0x5A)));
  const Bytes big = peer.Receive(SocketClient::kMaxBody + 2);
  EXPECT_EQ(big[0], 0xFF);
  EXPECT_EQ(big[1], 0xFF);
  EXPECT_FALSE(client.WriteMessage(Bytes(SocketClient::kMaxBody + 1, 0)));
}

TEST(SocketClient, ReportsEachWayAConnectionEnds) {
  struct Case {
    const char* label;
    void (*end)(Peer&);
    int id;
  };
  const Case cases[] = {
      {"server closes", [](Peer& p) { p.socket.close(); }, Protocal::Disconnect},
      {"server resets",
       [](Peer& p) {
         p.socket.set_option(asio::socket_base::linger(true, 0));
         p.socket.close();
       },
       Protocal::Exception},
      {"frame of length 1", [](Peer& p) { p.Send({1, 0, 9}); }, Protocal::Exception},
      {"frame of length 0", [](Peer& p) { p.Send({0, 0, 9, 9}); }, Protocal::Exception},
  };
  SocketPool pool;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Events events;
    Peer peer;
    SocketClient client(events.queue, On(pool));
    ConnectTo(client, peer, events);
    c.end(peer);
    const auto got = events.WaitFor(2);
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(got[1].id, c.id);
    EXPECT_EQ(got[1].rest, (Bytes{static_cast<std::uint8_t>(c.id), 0}));  // the buffer holds the id
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(events.WaitFor(2).size(), 2U);  // reported once
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.WriteMessage(Bytes{1, 2}));  // not connected: nothing sent
  }
}

TEST(SocketClient, GivesUpAConnectThatDoesNotComplete) {
  SocketPool pool;
  // A listener whose backlog is full drops further connection attempts, so they never complete.
  asio::io_context io;
  tcp::acceptor full(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  full.listen(0);
  std::vector<tcp::socket> fillers;
  for (int i = 0; i < 4; ++i) {
    // Started at once, completed never: io is not run.
    fillers.emplace_back(io).async_connect(full.local_endpoint(), [](const asio::error_code&) {});
  }
  std::this_thread::sleep_for(50ms);

  Events events;
  SocketClientOptions options = On(pool);
  options.connectTimeout = 200ms;
  SocketClient client(events.queue, options);
  const auto start = std::chrono::steady_clock::now();
  client.ConnectServer("127.0.0.1", full.local_endpoint().port());
  const auto got = events.WaitFor(1);
  ASSERT_EQ(got.size(), 1U);
  EXPECT_EQ(got[0].id, Protocal::Exception);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(SocketClient, AWriteStuckPastTheSendTimeOutEndsTheConnection) {
  SocketPool pool;
  Events events;
  Peer peer;  // accepts and never reads
  SocketClientOptions options = On(pool);
  options.sendTimeout = 200ms;
  SocketClient client(events.queue, options);
  ConnectTo(client, peer, events);
  // Writes leave until the kernel's buffers are full; then the one under way stops, the bytes
  // behind it pile up to the bound (where WriteMessage refuses) and the time-out ends it all.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (client.Connected() && std::chrono::steady_clock::now() < deadline) {
    if (!client.WriteMessage(Bytes(SocketClient::kMaxBody, 1))) std::this_thread::sleep_for(1ms);
  }
  const auto got = events.WaitFor(2);
  ASSERT_EQ(got.size(), 2U);
  EXPECT_EQ(got[1].id, Protocal::Exception);
  // Ended, so later writes are refused at once instead of waiting behind the stuck one.
  EXPECT_FALSE(client.WriteMessage(Bytes{1, 2}));
}

TEST(SocketClient, StopsReadingWhileItsQueueIsFullAndLosesNothing) {
  SocketPool pool;
  Events events(ReceiveLimits{16, 1 << 20});
  Peer peer;
  SocketClient client(events.queue, On(pool));
  client.ConnectServer("127.0.0.1", peer.Port());
  peer.Accept();
  constexpr int kCount = 500;
  Bytes stream;
  for (int i = 0; i < kCount; ++i) {
    const Bytes frame = Frame(static_cast<std::int16_t>(i), {static_cast<std::uint8_t>(i)});
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  peer.Send(stream);
  // Nothing drains: the connect event and 15 frames fill the queue's 16, then the reads stop.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (events.queue.Size() < 16 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(events.queue.Size(), 16U);
  const auto got = events.WaitFor(kCount + 1);
  ASSERT_EQ(got.size(), kCount + 1U);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(got[i + 1].id, i);
    ASSERT_EQ(got[i + 1].rest, Bytes{static_cast<std::uint8_t>(i)});
  }
}

TEST(SocketClient, SendConnectUsesTheConfiguredServerAndPrintBytesShowsWhatWaits) {
  // The default logger until the pool below, whose threads log to it, has stopped.
  struct Capture {
    Capture() { spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink)); }
    ~Capture() { spdlog::set_default_logger(previous); }
    std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
  } capture;
  // Looks for `text` in the log for up to 5 s, calling `again` before each look.
  const auto logged = [&](std::string_view text, const std::function<void()>& again = [] {}) {
    for (const auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(1ms)) {
      again();
      for (const auto& line : capture.sink->last_formatted())
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  SocketPool pool;
  Events events;
  Peer peer;
  SocketClientOptions options = On(pool);
  {
    SocketClient unset(events.queue, options);
    unset.SendConnect();
    EXPECT_TRUE(logged("no socket server is configured"));
  }
  options.server = [&] { return SocketServer{"127.0.0.1", peer.Port()}; };
  SocketClient client(events.queue, options);
  client.SendConnect();
  peer.Accept();
  ASSERT_EQ(events.WaitFor(1).at(0).id, Protocal::Connect);
  peer.Send({5, 0, 7, 0, 0xAB});  // two bytes short of its frame
  // Printed on the connection's strand, so again until the bytes have been read.
  EXPECT_TRUE(logged("05 00 07 00 AB", [&] { client.PrintBytes(); }));
}

TEST(SocketClient, CloseSilencesTheConnection) {
  SocketPool pool;
  Events events;
  Peer peer;
  {
    SocketClient client(events.queue, On(pool));
    ConnectTo(client, peer, events);
    client.Close();
    EXPECT_FALSE(SocketClient::loggedIn);
    peer.Send(Frame(5, {}));
  }
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(events.WaitFor(1).size(), 1U);  // nothing after Close, not even the end
}

}  // namespace
}  // namespace Corvane
