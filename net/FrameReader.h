#pragma once
// Length-prefixed framing of the lobby and battle connections: a signed 32-bit big-endian body
// length, then the body (one encoded envelope). Not thread-safe: one reader per connection.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/Bytes.h"

namespace Corvane {

// The frame of body: 4-byte big-endian length + body. None when body is longer than a signed 32-bit
// length can say.
[[nodiscard]] std::optional<Bytes> MakeData(std::span<const std::uint8_t> body);

// Reassembles frames from the bytes of one stream, however the stream was split into reads.
class FrameReader {
 public:
  // Well above any real message; a larger declared length is taken as a broken or hostile stream.
  static constexpr std::size_t kDefaultMaxBody = std::size_t{4} * 1024 * 1024;

  enum class Status { Ok, NegativeLength, TooLong };

  explicit FrameReader(std::size_t maxBody = kDefaultMaxBody) noexcept : maxBody_(maxBody) {}

  // Appends bytes and moves every body they complete, in stream order, to bodies (a zero-length body
  // included). At a header with a negative or too large length it stops and returns why; that status
  // then sticks and nothing more is taken.
  [[nodiscard]] Status Feed(std::span<const std::uint8_t> bytes, std::vector<Bytes>& bodies);

  // The declared length of the header that failed.
  [[nodiscard]] std::int32_t BadLength() const noexcept { return badLength_; }
  // Bytes waiting for the rest of their frame.
  [[nodiscard]] std::size_t Buffered() const noexcept { return buffer_.size(); }

 private:
  std::size_t maxBody_;
  Status status_ = Status::Ok;
  std::int32_t badLength_ = 0;
  Bytes buffer_;
};

}  // namespace Corvane
