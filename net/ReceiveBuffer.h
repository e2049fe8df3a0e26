#pragma once
// The reassembly buffer of one socket: reads go straight into its free tail, whole frames are taken
// from its front without a copy. Not thread-safe: one owner at a time (a connection's strand).
//
// Lifetimes: a span from Space() stays valid until the next call that changes the buffer; a span
// from Data() until the next Space(), which may move the held bytes to the front or grow. Consume()
// moves no bytes, so data taken since the last Space() stays readable.
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/Bytes.h"

namespace Corvane {

class ReceiveBuffer {
 public:
  // Free space after the held bytes, at least `atLeast` bytes long.
  [[nodiscard]] std::span<std::uint8_t> Space(std::size_t atLeast);
  // The first `count` bytes of the last Space() now hold data.
  void Commit(std::size_t count) noexcept { end_ += count; }
  // Bytes held and not yet consumed, oldest first.
  [[nodiscard]] std::span<const std::uint8_t> Data() const noexcept {
    return std::span<const std::uint8_t>(storage_).subspan(begin_, end_ - begin_);
  }
  void Consume(std::size_t count) noexcept;
  [[nodiscard]] std::size_t Size() const noexcept { return end_ - begin_; }

 private:
  Bytes storage_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace Corvane
