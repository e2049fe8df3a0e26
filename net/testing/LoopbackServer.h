#pragma once
// A lobby/battle test server on 127.0.0.1 that speaks the real framing, for tests and benchmarks.
// It runs its own thread; every call may be made from the test thread. Each accepted connection is a
// Peer that records the frames it receives and can be told, in order, to send frames or raw bytes
// (split into pieces, after a delay), and to close, also in the middle of a frame.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <asio/ip/tcp.hpp>

#include "net/Bytes.h"
#include "net/FrameReader.h"

namespace Corvane::testing {

using namespace std::chrono_literals;

class LoopbackServer {
 public:
  class Peer;
  // Called on the server thread with each complete frame body a peer sends.
  using FrameHandler = std::function<void(Peer&, const Bytes& body)>;

  explicit LoopbackServer(FrameHandler onFrame = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] std::uint16_t Port() const noexcept { return port_; }
  // The next accepted connection (in accept order), or none after the timeout.
  [[nodiscard]] std::shared_ptr<Peer> WaitForPeer(std::chrono::milliseconds timeout = 5s);

 private:
  void Accept();

  asio::io_context context_;
  asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  FrameHandler onFrame_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Peer>> accepted_;
  std::vector<std::shared_ptr<Peer>> peers_;
  std::thread thread_;
};

class LoopbackServer::Peer : public std::enable_shared_from_this<Peer> {
 public:
  Peer(asio::ip::tcp::socket socket, FrameHandler& onFrame);

  // Queued behind what was asked before; delay counts from when the previous step is done.
  void SendFrame(std::span<const std::uint8_t> body, std::chrono::milliseconds delay = 0ms);
  void SendRaw(Bytes bytes, std::chrono::milliseconds delay = 0ms);
  // bytes in writes of `piece` bytes with `gap` between them, so the client reads them apart.
  void SendInPieces(const Bytes& bytes, std::size_t piece, std::chrono::milliseconds gap);
  // Bytes made on the server thread as the socket takes them: fill appends the next piece of the
  // stream to an empty chunk and returns false with the last piece. One chunk is held at a time,
  // so a stream of any length costs the server no memory, and it goes as fast as the client reads.
  void SendStream(std::function<bool(Bytes& chunk)> fill);
  // Closes once everything asked before has been sent.
  void Close();

  // Waits until `count` frames have arrived; returns every frame received so far.
  [[nodiscard]] std::vector<Bytes> WaitForFrames(std::size_t count, std::chrono::milliseconds timeout = 5s);
  // Waits until the client closed its side (or the server closed this connection).
  [[nodiscard]] bool WaitForClosed(std::chrono::milliseconds timeout = 5s);

 private:
  friend class LoopbackServer;
  struct Step {
    Bytes bytes;
    std::chrono::milliseconds delay;
    bool close;
    std::function<bool(Bytes&)> fill;  // a stream: bytes holds its current chunk
  };
  void Start();
  void Read();
  void Push(Step step);
  void RunNext();
  void WriteChunk();

  asio::ip::tcp::socket socket_;
  FrameHandler& onFrame_;
  std::array<std::uint8_t, 4096> buffer_{};
  FrameReader reader_;
  std::deque<Step> steps_;  // server thread only
  bool running_ = false;
  asio::steady_timer timer_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> frames_;
  bool closed_ = false;
};

// The frames of bodies, back to back, as one stream.
[[nodiscard]] Bytes Framed(const std::vector<Bytes>& bodies);

// Calls update until done() holds or the timeout passes; true when done() held.
template <class Update, class Done>
[[nodiscard]] bool PumpUntil(Update&& update, Done&& done, std::chrono::milliseconds timeout = 5s) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    update();
    if (done()) {
      return true;
    }
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(1ms);
  }
}

}  // namespace Corvane::testing
