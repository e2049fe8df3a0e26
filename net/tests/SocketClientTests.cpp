#include "net/SocketClient.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

#include "net/SocketPool.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

// What the client's sink received, in order.
class Events {
 public:
  struct Event {
    int id;
    Bytes rest;  // the buffer's bytes after what its reader had taken
  };

  SocketClient::EventSink Sink() {
    return [this](int id, ByteBuffer buffer) {
      Bytes bytes = buffer.IsReading() ? Bytes{} : buffer.ToBytes();
      if (buffer.IsReading())
        while (auto b = buffer.ReadByte()) bytes.push_back(*b);
      std::lock_guard lock(mutex_);
      events_.push_back({id, std::move(bytes)});
      changed_.notify_all();
    };
  }
  // The first n events, waiting up to 5 s for them.
  std::vector<Event> WaitFor(std::size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 5s, [&] { return events_.size() >= n; });
    return events_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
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

TEST(SocketClient, DeliversSplitAndCoalescedFramesInOrderAndSendsFramed) {
  SocketPool pool;
  Events events;
  Peer peer;
  SocketClient client(events.Sink(), &pool);
  ConnectTo(client, peer, events);

  Bytes two = Frame(7, {1, 2});
  const Bytes second = Frame(8, {});
  two.insert(two.end(), second.begin(), second.end());
  peer.Send(two);                        // two frames in one write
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
    SocketClient client(events.Sink(), &pool);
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
  SocketClient client(events.Sink(), &pool);
  client.connectTimeout = 200ms;
  const auto start = std::chrono::steady_clock::now();
  client.ConnectServer("127.0.0.1", full.local_endpoint().port());
  const auto got = events.WaitFor(1);
  ASSERT_EQ(got.size(), 1U);
  EXPECT_EQ(got[0].id, Protocal::Exception);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(SocketClient, CloseSilencesTheConnection) {
  SocketPool pool;
  Events events;
  Peer peer;
  {
    SocketClient client(events.Sink(), &pool);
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
