#pragma once
// The completion pool of the lobby and battle connections and the script socket: an asio context
// run by its own threads. Completions run here only reassemble, decode and move bytes through the
// connections' locked queues. The pool must outlive every connection made on it.
//
// One thread by default: every completion is short, and with a second one the completions the
// reactor found were handed to the other thread, a wake-up and a context switch apiece (a third
// or more of the loopback throughput at 16 KiB envelopes).
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

namespace Corvane {

class SocketPool {
 public:
  explicit SocketPool(unsigned threads = 1);
  // Stops the context and joins the threads; completions that have not run by then are dropped.
  ~SocketPool();
  SocketPool(const SocketPool&) = delete;
  SocketPool& operator=(const SocketPool&) = delete;

  [[nodiscard]] asio::io_context& Context() noexcept { return context_; }

  // The process-wide pool, created on first use.
  [[nodiscard]] static SocketPool& Shared();

 private:
  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::vector<std::thread> threads_;
};

}  // namespace Corvane
