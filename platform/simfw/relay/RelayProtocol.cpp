/*
 * Converts relay messages to and from bytes and cuts a byte stream into message bodies. A body is
 * one kind byte followed by the message's fields, with no names or tags, so each Write and its
 * Read must list the same fields in the same order. Encode picks the Write overload through the
 * variant; Decode finds the type by kind byte, reads it and accepts it only if the whole body was
 * used. On streams, AppendFrame puts a length before each body, and FrameAssembler collects bytes
 * through Feed until Next can hand out a complete one.
 */
#include "platform/simfw/relay/RelayProtocol.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <spdlog/spdlog.h>

namespace simfw::relay {

namespace {

// The kind byte of each message, in the order of the Message alternatives.
constexpr std::uint8_t kKinds[] = {1, 2, 3, 4, 5, 6, 7, 32, 33, 34, 35, 36, 37, 38, 39};
// Checks the count but not the order: reordering the variant without this table would compile and
// change the meaning of the kind bytes.
static_assert(std::size(kKinds) == std::variant_size_v<Message>);
// These repeat values from the table for the functions that look at the first byte without
// decoding, so change both together.
constexpr std::uint8_t kTickDataKind = 3, kPingKind = 6, kConfirmedKind = 36, kPongKind = 39;

// The unsigned integer a field travels as.
template <class T>
struct Wire {
  using type = std::make_unsigned_t<T>;
};
// Enums travel at the width of their underlying type, so changing that type changes the wire
// format.
template <class T>
requires std::is_enum_v<T>
struct Wire<T> {
  using type = std::make_unsigned_t<std::underlying_type_t<T>>;
};

// Appends to a vector it does not own, which must outlive it. Lengths are not checked against the
// protocol limits here; Reader does that.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) noexcept : out_(out) {}
  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  void Put(T value) {
    using U = typename Wire<T>::type;
    const auto bits = static_cast<U>(value);
    // Lowest byte first, whatever the machine's own order: a 16-bit 300 becomes 44, 1. Negative
    // numbers go through the unsigned type, so a 32-bit -1 is four bytes of 255.
    for (std::size_t i = 0; i < sizeof(U); ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    Put(static_cast<std::uint32_t>(bytes.size()));
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  void Text(const std::string& text) {
    Bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  void Slots(const std::vector<int>& slots) {
    // Count and slot numbers take one byte each, so neither may exceed 255.
    Put(static_cast<std::uint8_t>(slots.size()));
    for (int slot : slots) Put(static_cast<std::uint8_t>(slot));
  }
  // All three lengths come before the data, which lets the reader check them before copying
  // anything.
  void Slot(const SlotTickData& data) {
    Put(data.flags);
    Put(data.inputBytes);
    Put(data.commandBytes);
    Put(data.playerDataBytes);
    out_.insert(out_.end(), data.input, data.input + data.inputBytes);
    out_.insert(out_.end(), data.command, data.command + data.commandBytes);
    out_.insert(out_.end(), data.playerData, data.playerData + data.playerDataBytes);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads fields in order; the first one that does not fit (or is out of range) fails the rest.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> body) noexcept : body_(body) {}
  // Leaves the value as it was when the bytes run out, so fields keep their defaults in a message
  // that will be rejected anyway.
  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  void Get(T& value) {
    using U = typename Wire<T>::type;
    if (!Has(sizeof(U))) return;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(U{body_[at_ + i]} << (8 * i));
    at_ += sizeof(U);
    value = static_cast<T>(bits);
  }
  void Bytes(std::vector<std::uint8_t>& out) {
    std::uint32_t size = 0;
    Get(size);
    // Tested before the copy, so a length larger than the rest of the body allocates nothing. If
    // reading the length itself failed, size is 0 and this still returns.
    if (!Has(size)) return;
    out.assign(body_.begin() + static_cast<std::ptrdiff_t>(at_),
               body_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
    at_ += size;
  }
  void Text(std::string& out) {
    std::vector<std::uint8_t> bytes;
    Bytes(bytes);
    out.assign(bytes.begin(), bytes.end());
  }
  void Slots(std::vector<int>& slots) {
    std::uint8_t count = 0;
    Get(count);
    slots.clear();
    // Testing ok_ as well ends the loop at the first missing or out-of-range slot.
    for (std::uint8_t i = 0; i < count && ok_; ++i) {
      std::uint8_t slot = 0;
      Get(slot);
      Check(slot < kMaxPlayers);
      slots.push_back(slot);
    }
  }
  void Slot(SlotTickData& data) {
    Get(data.flags);
    Get(data.inputBytes);
    Get(data.commandBytes);
    Get(data.playerDataBytes);
    // Must come before the copies below: a failed check makes each Raw return without writing,
    // which keeps the copies within the maximum sizes.
    Check(data.inputBytes <= kMaxInputBytes && data.commandBytes <= kMaxCommandBytes &&
          data.playerDataBytes <= kMaxPlayerDataBytes);
    Raw(data.input, data.inputBytes);
    Raw(data.command, data.commandBytes);
    Raw(data.playerData, data.playerDataBytes);
  }
  void Check(bool condition) noexcept { ok_ = ok_ && condition; }
  // Leftover bytes count as an error too, so a body longer than its fields is rejected.
  [[nodiscard]] bool Finished() const noexcept { return ok_ && at_ == body_.size(); }

 private:
  bool Has(std::size_t bytes) noexcept {
    // The subtraction cannot wrap, because at_ advances only after this test and so stays within
    // the body.
    Check(bytes <= body_.size() - at_);
    return ok_;
  }
  void Raw(std::uint8_t* out, std::size_t size) {
    if (!Has(size)) return;
    std::memcpy(out, body_.data() + at_, size);
    at_ += size;
  }
  std::span<const std::uint8_t> body_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

void Write(Writer& w, const Hello& m) { w.Put(m.version); }
void Write(Writer& w, const JoinRoom& m) {
  w.Text(m.region);
  w.Text(m.room);
  w.Put(m.localPlayers);
  w.Put(m.roomPlayers);
  w.Put(m.firstTick);
  w.Bytes(m.settings);
  w.Slots(m.wantedSlots);
  w.Put(m.keptMatch);
  w.Put(m.keptTick);
}
void Write(Writer& w, const TickData& m) {
  w.Put(m.tick);
  w.Put(static_cast<std::uint8_t>(m.slot));
  w.Slot(m.data);
}
void Write(Writer& w, const Snapshot& m) {
  w.Put(m.tick);
  w.Bytes(m.bytes);
}
void Write(Writer& w, const Resend& m) { w.Put(m.fromTick); }
void Write(Writer& w, const Ping& m) { w.Put(m.nonce); }
void Write(Writer& /*w*/, const Leave& /*m*/) {}
void Write(Writer& w, const Welcome& m) { w.Put(m.version); }
void Write(Writer& w, const Refused& m) {
  w.Put(m.reason);
  w.Text(m.text);
}
void Write(Writer& w, const Joined& m) {
  w.Put(m.match);
  w.Slots(m.slots);
  w.Put(m.roomPlayers);
  w.Put(m.firstTick);
  w.Bytes(m.settings);
  w.Put(m.start);
  w.Put(m.liveTick);
}
void Write(Writer& /*w*/, const Started& /*m*/) {}
// Sends data just for slots with nonzero flags, named by a bit mask: slots 0 and 2 give mask 5,
// followed by two slot records in ascending order.
void Write(Writer& w, const Confirmed& m) {
  std::uint32_t mask = 0;
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    if (m.input.slots[slot].flags != 0) mask |= 1U << slot;
  }
  // The tick must stay the first field, since PeekConfirmedTick reads it from the bytes right
  // after the kind.
  w.Put(m.input.tick);
  w.Put(mask);
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    if ((mask & (1U << slot)) != 0) w.Slot(m.input.slots[slot]);
  }
}
void Write(Writer& /*w*/, const SnapshotRequest& /*m*/) {}
void Write(Writer& w, const SnapshotData& m) {
  w.Put(m.tick);
  w.Bytes(m.bytes);
}
void Write(Writer& w, const Pong& m) { w.Put(m.nonce); }

void Read(Reader& r, Hello& m) { r.Get(m.version); }
void Read(Reader& r, JoinRoom& m) {
  r.Text(m.region);
  r.Text(m.room);
  r.Get(m.localPlayers);
  r.Get(m.roomPlayers);
  r.Get(m.firstTick);
  r.Bytes(m.settings);
  r.Slots(m.wantedSlots);
  r.Get(m.keptMatch);
  r.Get(m.keptTick);
  // Rejects player counts outside 1 to kMaxPlayers here, so the hub can build a room from the
  // request without testing them again.
  r.Check(m.localPlayers >= 1 && m.localPlayers <= kMaxPlayers && m.roomPlayers >= 1 &&
          m.roomPlayers <= kMaxPlayers);
}
void Read(Reader& r, TickData& m) {
  std::uint8_t slot = 0;
  r.Get(m.tick);
  r.Get(slot);
  r.Check(slot < kMaxPlayers);
  m.slot = slot;
  r.Slot(m.data);
}
void Read(Reader& r, Snapshot& m) {
  r.Get(m.tick);
  r.Bytes(m.bytes);
}
void Read(Reader& r, Resend& m) { r.Get(m.fromTick); }
void Read(Reader& r, Ping& m) { r.Get(m.nonce); }
void Read(Reader& /*r*/, Leave& /*m*/) {}
void Read(Reader& r, Welcome& m) { r.Get(m.version); }
void Read(Reader& r, Refused& m) {
  r.Get(m.reason);
  r.Text(m.text);
}
void Read(Reader& r, Joined& m) {
  r.Get(m.match);
  r.Slots(m.slots);
  r.Get(m.roomPlayers);
  r.Get(m.firstTick);
  r.Bytes(m.settings);
  r.Get(m.start);
  r.Get(m.liveTick);
  // Get turns any number into the enum, so the upper bound has to be checked here.
  r.Check(m.roomPlayers >= 1 && m.roomPlayers <= kMaxPlayers && m.start <= RelayStart::kFromKept);
}
void Read(Reader& /*r*/, Started& /*m*/) {}
void Read(Reader& r, Confirmed& m) {
  std::uint32_t mask = 0;
  r.Get(m.input.tick);
  r.Get(mask);
  // Bits above the last slot would announce records that the loop below does not read.
  r.Check(mask < (1U << kMaxPlayers));
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    // Slots missing from the mask keep the empty data that DecodeKind initialised them with.
    if ((mask & (1U << slot)) != 0) r.Slot(m.input.slots[slot]);
  }
}
void Read(Reader& /*r*/, SnapshotRequest& /*m*/) {}
void Read(Reader& r, SnapshotData& m) {
  r.Get(m.tick);
  r.Bytes(m.bytes);
}
void Read(Reader& r, Pong& m) { r.Get(m.nonce); }

// Walks the variant's alternatives by recursion until the kind matches, and gives nullopt after
// the last one. A new message type needs its table entry and a Write and Read pair, but no change
// here.
template <std::size_t I = 0>
std::optional<Message> DecodeKind(std::uint8_t kind, Reader& reader) {
  if constexpr (I == std::variant_size_v<Message>) {
    return std::nullopt;
  } else {
    if (kind != kKinds[I]) return DecodeKind<I + 1>(kind, reader);
    std::variant_alternative_t<I, Message> message{};
    Read(reader, message);
    if (!reader.Finished()) return std::nullopt;
    return Message{std::move(message)};
  }
}

}  // namespace

// Appends without clearing, so a caller that reuses a buffer must clear it first.
void Encode(const Message& message, std::vector<std::uint8_t>& out) {
  Writer writer(out);
  writer.Put(kKinds[message.index()]);
  std::visit([&writer](const auto& m) { Write(writer, m); }, message);
}

// Empty bodies, unknown kinds, fields that fail their checks and surplus bytes all give nullopt
// and a log entry.
std::optional<Message> Decode(std::span<const std::uint8_t> body) {
  if (body.empty()) {
    spdlog::error("relay wire: an empty message");
    return std::nullopt;
  }
  Reader reader(body.subspan(1));
  std::optional<Message> message = DecodeKind(body[0], reader);
  if (!message) spdlog::error("relay wire: a malformed message of kind {} ({} bytes)", body[0], body.size());
  return message;
}

// Judges by the kind byte alone, so it also works on bodies that would not decode.
bool IsDroppable(std::span<const std::uint8_t> body) noexcept {
  if (body.empty()) return false;
  const std::uint8_t kind = body[0];
  return kind == kTickDataKind || kind == kPingKind || kind == kConfirmedKind || kind == kPongKind;
}

std::optional<std::int32_t> PeekConfirmedTick(std::span<const std::uint8_t> body) noexcept {
  // Five bytes are the kind and a 32-bit tick; the rest of the body is not checked. After the
  // kind, bytes 5, 1, 0, 0 give tick 261.
  if (body.size() < 5 || body[0] != kConfirmedKind) return std::nullopt;
  std::uint32_t tick = 0;
  for (std::size_t i = 0; i < 4; ++i) tick |= std::uint32_t{body[1 + i]} << (8 * i);
  return static_cast<std::int32_t>(tick);
}

void AppendFrame(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& out) {
  const auto size = static_cast<std::uint32_t>(body.size());
  // The frame length goes highest byte first, unlike the fields inside a body: 300 becomes 0, 0,
  // 1, 44. Next reads it back in that order.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
  out.insert(out.end(), body.begin(), body.end());
}

// Returns false once a bad length has been seen, and the new bytes are then discarded. Call Next
// until it returns false after each Feed, or complete frames pile up in the buffer.
bool FrameAssembler::Feed(std::span<const std::uint8_t> bytes) {
  if (broken_) return false;
  // Drop what was taken before growing, so the buffer holds at most one partial frame plus a read.
  if (read_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(read_));
    read_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  return true;
}

bool FrameAssembler::Next(std::vector<std::uint8_t>& body) {
  if (broken_ || buffer_.size() - read_ < 4) return false;
  std::uint32_t size = 0;
  for (std::size_t i = 0; i < 4; ++i) size = (size << 8) | buffer_[read_ + i];
  // Checked as soon as the length is readable, so an oversized frame is not buffered while waiting
  // for its end.
  if (size > kMaxBodyBytes) {
    spdlog::error("relay wire: a frame declares {} bytes, over the {} allowed", size, kMaxBodyBytes);
    // Permanent, because without a usable length there is no telling where the next frame begins.
    broken_ = true;
    return false;
  }
  // Nothing is consumed until the frame is complete: a body of 300 bytes needs 304 in the buffer,
  // and the length is read again on the next call.
  if (buffer_.size() - read_ - 4 < size) return false;
  const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(read_ + 4);
  body.assign(begin, begin + size);
  // Only moves the read position; the bytes are erased in the next Feed, so taking several frames
  // in a row does not shift the buffer each time.
  read_ += 4 + std::size_t{size};
  return true;
}

}  // namespace simfw::relay
