#include "net/SocketPool.h"

#include <exception>

#include <spdlog/spdlog.h>

namespace Corvane {

SocketPool::SocketPool(unsigned threads) : work_(asio::make_work_guard(context_)) {
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    threads_.emplace_back([this] {
      // A completion that throws must not take the pool thread (and the process) with it.
      for (;;) {
        try {
          context_.run();
          return;
        } catch (const std::exception& e) {
          spdlog::error("socket completion failed: {}", e.what());
        }
      }
    });
  }
}

SocketPool::~SocketPool() {
  work_.reset();
  context_.stop();
  for (auto& thread : threads_) {
    thread.join();
  }
}

SocketPool& SocketPool::Shared() {
  static SocketPool pool;
  return pool;
}

}  // namespace Corvane
