#pragma once
// Length-prefixed framing of the lobby and battle connections: a signed 32-bit big-endian body
// length, then the body (one encoded envelope). Not thread-safe: one reader per connection.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/Bytes.h"
#include "net/ReceiveBuffer.h"

namespace Corvane {

// The frame of body: 4-byte big-endian length + body. None when body is longer than a signed 32-bit
// length can say.
[[nodiscard]] std::optional<Bytes> MakeData(std::span<const std::uint8_t> body);

// Reassembles frames from the bytes of one stream, however the stream was split into reads. Socket
// reads go straight into the reader (ReadSpace + Commit) and bodies are taken in place (Next), so a
// received byte is copied only when its body is kept.
class FrameReader {
 public:
  // Well above any real message; a larger declared length is taken as a broken or hostile stream.
  static constexpr std::size_t kDefaultMaxBody = std::size_t{4} * 1024 * 1024;

  enum class Status { Ok, NegativeLength, TooLong };

  explicit FrameReader(std::size_t maxBody = kDefaultMaxBody) noexcept : maxBody_(maxBody) {}

  // Where the next socket read goes: at least readSize bytes, and room for the whole rest of a
  // frame already begun, so a large body arrives in as few reads as the socket allows.
  [[nodiscard]] std::span<std::uint8_t> ReadSpace(std::size_t readSize);
  // The first count bytes of the last ReadSpace() were filled.
  void Commit(std::size_t count) noexcept { buffer_.Commit(count); }

  // The next whole body in stream order (a zero-length one included), valid until the next
  // ReadSpace() or Feed(). None when the next frame has not fully arrived, or from a header with a
  // negative or too large length on: that status then sticks and nothing more is taken.
  [[nodiscard]] std::optional<std::span<const std::uint8_t>> Next();
  [[nodiscard]] Status status() const noexcept { return status_; }

  // Appends bytes and moves every body they complete to bodies; returns status().
  [[nodiscard]] Status Feed(std::span<const std::uint8_t> bytes, std::vector<Bytes>& bodies);

  // The declared length of the header that failed.
  [[nodiscard]] std::int32_t BadLength() const noexcept { return badLength_; }
  // Bytes waiting to be taken as frames.
  [[nodiscard]] std::size_t Buffered() const noexcept { return buffer_.Size(); }

 private:
  // The declared body length of the frame at the front; none while its header is incomplete.
  [[nodiscard]] std::optional<std::int32_t> FrontLength() const noexcept;
  [[nodiscard]] bool Fits(std::int32_t length) const noexcept {
    return length >= 0 && static_cast<std::size_t>(length) <= maxBody_;
  }

  std::size_t maxBody_;
  Status status_ = Status::Ok;
  std::int32_t badLength_ = 0;
  ReceiveBuffer buffer_;
};

}  // namespace Corvane
