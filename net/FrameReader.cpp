/*
 * Builds length-prefixed frames and takes them apart again from a stream that may be cut at any
 * byte. Received bytes collect in buffer_, through ReadSpace and Commit or through Feed, and Next
 * hands out one body at a time once it is whole. The first length out of bounds sets status_,
 * which nothing here resets, so no body follows it.
 */
#include "net/FrameReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "net/BufferMemoryStream.h"
#include "net/Endian.h"

namespace Corvane {

namespace {
constexpr std::size_t kHeader = BufferMemoryStream::IntLength;
static_assert(FrameFormat{}.HeaderSize() == kHeader);
}  // namespace

std::optional<Bytes> MakeFrame(std::span<const std::uint8_t> body, FrameFormat::Prefix prefix) {
  const bool wide = prefix == FrameFormat::Prefix::Int32BigEndian;
  const std::size_t most =
      wide ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::uint16_t>::max();
  if (body.size() > most) {
    return std::nullopt;
  }
  // One allocation, and each byte written once.
  Bytes frame;
  frame.reserve(FrameFormat{prefix}.HeaderSize() + body.size());
  if (wide) {
    const auto header = Endian::IntHostToNetworkOrderBytes(static_cast<std::int32_t>(body.size()));
    frame.insert(frame.end(), header.begin(), header.end());
  } else {
    // Low byte first: a body of 300 bytes (0x012C) gets the prefix 2C 01.
    frame.push_back(static_cast<std::uint8_t>(body.size()));
    frame.push_back(static_cast<std::uint8_t>(body.size() >> 8));
  }
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

std::optional<std::int32_t> FrameReader::FrontLength() const noexcept {
  const auto held = buffer_.Data();
  if (held.size() < format_.HeaderSize()) {
    return std::nullopt;
  }
  if (format_.prefix == FrameFormat::Prefix::UInt16LittleEndian) {
    return static_cast<std::int32_t>(held[0] | (held[1] << 8));
  }
  std::int32_t length = 0;
  std::memcpy(&length, held.data(), kHeader);
  return Endian::IntNetworkToHostOrder(length);
}

FrameReader::Status FrameReader::Check(std::int32_t length) const noexcept {
  // Tested before the cast, which would turn -1 into a huge size and report TooLong.
  if (length < 0) {
    return Status::NegativeLength;
  }
  const auto size = static_cast<std::size_t>(length);
  return size < format_.minBody ? Status::TooShort : size > format_.maxBody ? Status::TooLong : Status::Ok;
}

std::span<std::uint8_t> FrameReader::ReadSpace(std::size_t readSize) {
  std::size_t want = readSize;
  // Only an accepted length may enlarge the request. With a 4-byte header, a 10000-byte body and
  // 1000 bytes held, at least 9004 are asked for.
  if (const auto length = FrontLength(); status_ == Status::Ok && length && Check(*length) == Status::Ok) {
    const std::size_t frame = format_.HeaderSize() + static_cast<std::size_t>(*length);
    want = std::max(want, frame > buffer_.Size() ? frame - buffer_.Size() : 0);
  }
  return buffer_.Space(want);
}

std::optional<std::span<const std::uint8_t>> FrameReader::Next() {
  const auto length = FrontLength();
  if (status_ != Status::Ok || !length) {
    return std::nullopt;
  }
  if (const Status status = Check(*length); status != Status::Ok) {
    status_ = status;
    badLength_ = *length;
    return std::nullopt;
  }
  const auto held = buffer_.Data();
  const std::size_t header = format_.HeaderSize();
  const std::size_t size = static_cast<std::size_t>(*length);
  // Cannot wrap, as FrontLength() found a whole header.
  if (held.size() - header < size) {
    return std::nullopt;
  }
  // The returned span still points at these bytes, so Consume must leave them in place.
  buffer_.Consume(header + size);
  return held.subspan(header, size);
}

FrameReader::Status FrameReader::Feed(std::span<const std::uint8_t> bytes, std::vector<Bytes>& bodies) {
  if (status_ != Status::Ok) {
    return status_;
  }
  // An empty span may hold a null pointer, which memcpy must not be given.
  if (!bytes.empty()) {
    std::memcpy(buffer_.Space(bytes.size()).data(), bytes.data(), bytes.size());
    buffer_.Commit(bytes.size());
  }
  // Bodies ahead of a bad header are still delivered.
  while (const auto body = Next()) {
    bodies.emplace_back(body->begin(), body->end());
  }
  return status_;
}

}  // namespace Corvane
