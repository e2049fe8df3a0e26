#pragma once
// A port on 127.0.0.1 that refuses every connection: bound, never listening, and held for as long
// as the object lives, so that no other process (tests run side by side) can listen on it meanwhile.
#include <cstdint>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

namespace Corvane::testing {

class RefusingPort {
 public:
  RefusingPort();

  [[nodiscard]] std::uint16_t Port() const noexcept { return port_; }

 private:
  asio::io_context context_;
  asio::ip::tcp::socket socket_{context_};
  std::uint16_t port_ = 0;
};

}  // namespace Corvane::testing
