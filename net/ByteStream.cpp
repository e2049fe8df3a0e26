/*
 * Runs a read and write cursor over either an owned, growing buffer or a fixed span from the
 * caller, with Data() choosing between them. Write goes through Reserve, which makes room and
 * clears gaps, before it copies and advances position_ and length_. Reads stop at length_, which
 * can be smaller than the storage behind it. The counted helpers put a 16-bit size before a block
 * and handle both as one unit.
 */
#include "net/ByteStream.h"

#include <limits>

#include <spdlog/spdlog.h>

namespace Corvane {

// The span is not copied, so its memory must outlive the stream; its present contents are readable
// at once.
ByteStream::ByteStream(std::span<std::uint8_t> fixed) noexcept
    : fixed_(fixed), growable_(false), length_(fixed.size()) {}

std::uint8_t* ByteStream::Data() noexcept { return growable_ ? owned_.data() : fixed_.data(); }

const std::uint8_t* ByteStream::Data() const noexcept { return growable_ ? owned_.data() : fixed_.data(); }

bool ByteStream::Reserve(std::size_t count) {
  // Tested by subtraction because position_ + count could wrap around and slip past the size
  // checks below.
  if (count > std::numeric_limits<std::size_t>::max() - position_) {
    return false;
  }
  const std::size_t end = position_ + count;
  if (!growable_) {
    if (end > fixed_.size()) {
      return false;
    }
  } else if (end > owned_.size()) {
    owned_.resize(end);
  }
  // With length_ 4 and position_ 6, bytes 4 and 5 are zeroed so that old storage contents do not
  // become part of the stream.
  if (position_ > length_) {
    std::fill(Data() + length_, Data() + position_, std::uint8_t{0});
  }
  return true;
}

bool ByteStream::SetLength(std::size_t length) {
  if (!growable_ && length > fixed_.size()) {
    return false;
  }
  if (growable_) {
    owned_.resize(length);  // value-initialises new bytes to zero
  } else if (length > length_) {
    std::fill(fixed_.data() + length_, fixed_.data() + length, std::uint8_t{0});
  }
  // position_ is not moved, so after shrinking it may lie past the end; Read then returns 0 and
  // the next write fills the gap.
  length_ = length;
  return true;
}

std::size_t ByteStream::Read(std::span<std::uint8_t> out) noexcept {
  // An empty span may have no data at all, and memcpy must not be given a null pointer.
  if (position_ >= length_ || out.empty()) {
    return 0;
  }
  const std::size_t count = std::min(out.size(), length_ - position_);
  std::memcpy(out.data(), Data() + position_, count);
  position_ += count;
  return count;
}

bool ByteStream::Write(std::span<const std::uint8_t> bytes) {
  if (!Reserve(bytes.size())) {
    return false;
  }
  if (!bytes.empty()) {
    std::memcpy(Data() + position_, bytes.data(), bytes.size());
  }
  position_ += bytes.size();
  // Overwriting in the middle keeps the length: 2 bytes written at position 4 of a 10-byte stream
  // leave it at 10.
  length_ = std::max(length_, position_);
  return true;
}

std::span<const std::uint8_t> ByteStream::Contents() const noexcept { return {Data(), length_}; }

Bytes ByteStream::ToArray() const {
  const auto contents = Contents();
  return Bytes(contents.begin(), contents.end());
}

std::optional<bool> ByteStream::ReadBool() noexcept {
  const auto byte = ReadLittle<std::uint8_t>();
  if (!byte) {
    return std::nullopt;
  }
  return *byte == 1;
}

std::optional<std::string> ByteStream::ReadUTF8String() {
  auto bytes = ReadCounted();
  if (!bytes) {
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

bool ByteStream::WriteCounted(std::span<const std::uint8_t> bytes, std::string_view tooLong) {
  if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
    spdlog::error("{}", tooLong);
    return false;
  }
  // Check the room for count and block together so a failed write leaves nothing behind.
  if (!Reserve(sizeof(std::uint16_t) + bytes.size())) {
    return false;
  }
  return WriteLittle(static_cast<std::uint16_t>(bytes.size())) && Write(bytes);
}

std::optional<Bytes> ByteStream::ReadCounted() {
  const std::size_t start = position_;
  const auto count = ReadLittle<std::uint16_t>();
  if (!count) {
    return std::nullopt;
  }
  // The count was just read from within the length, so this subtraction cannot wrap. On a short
  // block the count is given back too, and a retry sees it again.
  if (length_ - position_ < *count) {
    position_ = start;
    return std::nullopt;
  }
  Bytes bytes(Data() + position_, Data() + position_ + *count);
  position_ += *count;
  return bytes;
}

}  // namespace Corvane
