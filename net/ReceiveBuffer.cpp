#include "net/ReceiveBuffer.h"

#include <algorithm>
#include <cstring>

namespace Corvane {

namespace {
// Storage kept while empty; a larger one (left by a big frame) is given back.
constexpr std::size_t kKeptStorage = std::size_t{256} * 1024;
}  // namespace

std::span<std::uint8_t> ReceiveBuffer::Space(std::size_t atLeast) {
  if (Size() == 0 && storage_.size() > std::max(kKeptStorage, atLeast)) {
    Bytes().swap(storage_);
  }
  if (storage_.size() - end_ < atLeast) {
    // Move the held bytes to the front once per read at most, not once per frame.
    if (begin_ > 0) {
      const std::size_t held = Size();
      std::memmove(storage_.data(), storage_.data() + begin_, held);
      begin_ = 0;
      end_ = held;
    }
    if (storage_.size() - end_ < atLeast) {
      storage_.resize(std::max(end_ + atLeast, storage_.size() * 2));
    }
  }
  return std::span<std::uint8_t>(storage_).subspan(end_);
}

void ReceiveBuffer::Consume(std::size_t count) noexcept {
  begin_ += count;
  if (begin_ == end_) {
    begin_ = end_ = 0;  // the next read starts at the front; no byte moves
  }
}

}  // namespace Corvane
