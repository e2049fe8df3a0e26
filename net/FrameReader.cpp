#include "net/FrameReader.h"

#include <limits>

#include "net/BufferMemoryStream.h"

namespace Corvane {

std::optional<Bytes> MakeData(std::span<const std::uint8_t> body) {
  if (body.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  BufferMemoryStream frame;
  if (!frame.WriteInt(static_cast<std::int32_t>(body.size()), true) || !frame.Write(body)) {
    return std::nullopt;
  }
  return frame.ToArray();
}

FrameReader::Status FrameReader::Feed(std::span<const std::uint8_t> bytes, std::vector<Bytes>& bodies) {
  if (status_ != Status::Ok) {
    return status_;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  constexpr std::size_t kHeader = BufferMemoryStream::IntLength;
  std::size_t head = 0;
  while (buffer_.size() - head >= kHeader) {
    BufferMemoryStream header(std::span<std::uint8_t>(buffer_.data() + head, kHeader));
    const std::int32_t length = *header.ReadInt(true);
    if (length < 0 || static_cast<std::size_t>(length) > maxBody_) {
      status_ = length < 0 ? Status::NegativeLength : Status::TooLong;
      badLength_ = length;
      break;
    }
    const std::size_t size = static_cast<std::size_t>(length);
    if (buffer_.size() - head - kHeader < size) {
      break;
    }
    const auto body = buffer_.begin() + static_cast<std::ptrdiff_t>(head + kHeader);
    bodies.emplace_back(body, body + static_cast<std::ptrdiff_t>(size));
    head += kHeader + size;
  }
  // Compact once per read, not once per frame: the rest of a partial frame moves to the front.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(head));
  return status_;
}

}  // namespace Corvane
