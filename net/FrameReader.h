#pragma once
// Length-prefixed framing: a body length, then the body. The lobby and battle connections state the
// length as a signed 32-bit big-endian number (the body is one encoded envelope), the script socket
// as an unsigned 16-bit little-endian one (the body starts with its 16-bit message id). Not
// thread-safe: one reader per connection.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/Bytes.h"
#include "net/ReceiveBuffer.h"

namespace Corvane {

// How a stream's frames state their body's length, and the lengths a reader takes.
struct FrameFormat {
  enum class Prefix { Int32BigEndian, UInt16LittleEndian };
  // Well above any real message; a larger declared length is taken as a broken or hostile stream.
  static constexpr std::size_t kDefaultMaxBody = std::size_t{4} * 1024 * 1024;

  Prefix prefix = Prefix::Int32BigEndian;
  std::size_t minBody = 0;
  std::size_t maxBody = kDefaultMaxBody;

  [[nodiscard]] constexpr std::size_t HeaderSize() const noexcept {
    return prefix == Prefix::Int32BigEndian ? 4 : 2;
  }
};

// The script socket's frames: a body holds at least its 16-bit id, and at most what 16 bits can say.
inline constexpr FrameFormat kScriptSocketFrames{FrameFormat::Prefix::UInt16LittleEndian, 2, 65535};

// The frame of body with the length prefix given; none when body is longer than the prefix can say.
[[nodiscard]] std::optional<Bytes> MakeFrame(std::span<const std::uint8_t> body, FrameFormat::Prefix prefix);
// The lobby and battle frame of body: 4-byte big-endian length + body.
[[nodiscard]] inline std::optional<Bytes> MakeData(std::span<const std::uint8_t> body) {
  return MakeFrame(body, FrameFormat::Prefix::Int32BigEndian);
}

// Reassembles frames from the bytes of one stream, however the stream was split into reads. Socket
// reads go straight into the reader (ReadSpace + Commit) and bodies are taken in place (Next), so a
// received byte is copied only when its body is kept.
class FrameReader {
 public:
  static constexpr std::size_t kDefaultMaxBody = FrameFormat::kDefaultMaxBody;

  enum class Status { Ok, NegativeLength, TooShort, TooLong };

  // The lobby and battle framing, bodies up to maxBody.
  explicit FrameReader(std::size_t maxBody = kDefaultMaxBody) noexcept : format_{.maxBody = maxBody} {}
  explicit FrameReader(FrameFormat format) noexcept : format_(format) {}

  // Where the next socket read goes: at least readSize bytes, and room for the whole rest of a
  // frame already begun, so a large body arrives in as few reads as the socket allows.
  [[nodiscard]] std::span<std::uint8_t> ReadSpace(std::size_t readSize);
  // The first count bytes of the last ReadSpace() were filled.
  void Commit(std::size_t count) noexcept { buffer_.Commit(count); }

  // The next whole body in stream order (a zero-length one included), valid until the next
  // ReadSpace() or Feed(). None when the next frame has not fully arrived, or from a header with a
  // length out of the format's bounds on: that status then sticks and nothing more is taken.
  [[nodiscard]] std::optional<std::span<const std::uint8_t>> Next();
  [[nodiscard]] Status status() const noexcept { return status_; }

  // Appends bytes and moves every body they complete to bodies; returns status().
  [[nodiscard]] Status Feed(std::span<const std::uint8_t> bytes, std::vector<Bytes>& bodies);

  // The declared length of the header that failed.
  [[nodiscard]] std::int32_t BadLength() const noexcept { return badLength_; }
  // Bytes waiting to be taken as frames, oldest first; valid as a span from Next() is.
  [[nodiscard]] std::span<const std::uint8_t> Held() const noexcept { return buffer_.Data(); }
  [[nodiscard]] std::size_t Buffered() const noexcept { return buffer_.Size(); }

 private:
  // The declared body length of the frame at the front; none while its header is incomplete.
  [[nodiscard]] std::optional<std::int32_t> FrontLength() const noexcept;
  [[nodiscard]] Status Check(std::int32_t length) const noexcept;

  FrameFormat format_;
  Status status_ = Status::Ok;
  std::int32_t badLength_ = 0;
  ReceiveBuffer buffer_;
};

}  // namespace Corvane
