#include "net/FrameReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "net/BufferMemoryStream.h"
#include "net/Endian.h"

namespace Corvane {

namespace {
constexpr std::size_t kHeader = BufferMemoryStream::IntLength;
}  // namespace

std::optional<Bytes> MakeData(std::span<const std::uint8_t> body) {
  if (body.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  // One allocation, and each byte written once.
  const auto header = Endian::IntHostToNetworkOrderBytes(static_cast<std::int32_t>(body.size()));
  Bytes frame;
  frame.reserve(kHeader + body.size());
  frame.insert(frame.end(), header.begin(), header.end());
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

std::optional<std::int32_t> FrameReader::FrontLength() const noexcept {
  const auto held = buffer_.Data();
  if (held.size() < kHeader) {
    return std::nullopt;
  }
  std::int32_t length = 0;
  std::memcpy(&length, held.data(), kHeader);
  return Endian::IntNetworkToHostOrder(length);
}

std::span<std::uint8_t> FrameReader::ReadSpace(std::size_t readSize) {
  std::size_t want = readSize;
  if (const auto length = FrontLength(); status_ == Status::Ok && length && Fits(*length)) {
    const std::size_t frame = kHeader + static_cast<std::size_t>(*length);
    want = std::max(want, frame > buffer_.Size() ? frame - buffer_.Size() : 0);
  }
  return buffer_.Space(want);
}

std::optional<std::span<const std::uint8_t>> FrameReader::Next() {
  const auto length = FrontLength();
  if (status_ != Status::Ok || !length) {
    return std::nullopt;
  }
  if (!Fits(*length)) {
    status_ = *length < 0 ? Status::NegativeLength : Status::TooLong;
    badLength_ = *length;
    return std::nullopt;
  }
  const auto held = buffer_.Data();
  const std::size_t size = static_cast<std::size_t>(*length);
  if (held.size() - kHeader < size) {
    return std::nullopt;
  }
  buffer_.Consume(kHeader + size);
  return held.subspan(kHeader, size);
}

FrameReader::Status FrameReader::Feed(std::span<const std::uint8_t> bytes, std::vector<Bytes>& bodies) {
  if (status_ != Status::Ok) {
    return status_;
  }
  if (!bytes.empty()) {
    std::memcpy(buffer_.Space(bytes.size()).data(), bytes.data(), bytes.size());
    buffer_.Commit(bytes.size());
  }
  while (const auto body = Next()) {
    bodies.emplace_back(body->begin(), body->end());
  }
  return status_;
}

}  // namespace Corvane
