#pragma once
// The relay service's wire, version 1. A connection carries frames: a 32-bit big-endian body length,
// then the body, which is one message: a kind byte, then the message's fields in order,
// little-endian, strings and byte blocks as a u32 length and the bytes, slot lists as a u8 count and
// a u8 per slot. The client's first message is Hello; the relay answers Welcome (the same version)
// or Refused and closes. Per-tick messages (TickData, Confirmed, Ping, Pong) are the ones a lossy
// link may drop: the client resends what is not confirmed and asks for what it missed (Resend).
//
// Client to relay:
//   Hello      u16 version
//   JoinRoom   region, room (strings), u8 local players, u8 room players, i32 first tick, room
//              settings (bytes), wanted slots, u64 kept match, i32 kept tick (-1: none)
//   TickData   i32 tick, u8 slot, slot data
//   Snapshot   i32 tick, snapshot (bytes): the answer to SnapshotRequest
//   Resend     i32 first missing tick
//   Ping       u64 nonce
//   Leave      (nothing): the client leaves by its own wish
// Relay to client:
//   Welcome         u16 version
//   Refused         u8 reason, text (string)
//   Joined          u64 match, slots, u8 room players, i32 first tick, room settings (bytes),
//                   u8 start (RelayStart), i32 live tick
//   Started         (nothing): the room is full, the match begins
//   Confirmed       i32 tick, u32 slot mask, slot data per slot of the mask in ascending order
//   SnapshotRequest (nothing): send your verified frame
//   SnapshotData    i32 tick, snapshot (bytes)
//   Pong            u64 nonce
// Slot data: u8 flags, u8 input length, u8 command length, u8 join-data length, then the three.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/simfw/session/TickInput.h"

namespace simfw::relay {

inline constexpr std::uint16_t kProtocolVersion = 1;
// Far above a frame snapshot of any match we run; a larger declared length ends the connection.
inline constexpr std::uint32_t kMaxBodyBytes = 64U * 1024 * 1024;

enum class RefusalReason : std::uint8_t {
  kVersion = 1,     // another protocol version
  kBadRequest = 2,  // a message out of turn or with bad values
  kRoomFull = 3,    // not enough free slots
};

enum class RelayStart : std::uint8_t {
  kFresh = 0,            // the room waits for players; Started follows, the match begins at its first tick
  kSnapshotFollows = 1,  // the match runs; SnapshotData follows, then the ticks after it
  kFromKept = 2,         // the match runs; start from the kept snapshot, the ticks after it follow
};

struct Hello {
  std::uint16_t version = kProtocolVersion;
};
struct JoinRoom {
  std::string region;
  std::string room;
  std::uint8_t localPlayers = 1;
  std::uint8_t roomPlayers = 1;
  std::int32_t firstTick = 0;
  std::vector<std::uint8_t> settings;
  std::vector<int> wantedSlots;
  std::uint64_t keptMatch = 0;
  std::int32_t keptTick = -1;
};
struct TickData {
  std::int32_t tick = 0;
  int slot = 0;
  SlotTickData data;
};
struct Snapshot {
  std::int32_t tick = 0;
  std::vector<std::uint8_t> bytes;
};
struct Resend {
  std::int32_t fromTick = 0;
};
struct Ping {
  std::uint64_t nonce = 0;
};
struct Leave {};
struct Welcome {
  std::uint16_t version = kProtocolVersion;
};
struct Refused {
  RefusalReason reason = RefusalReason::kBadRequest;
  std::string text;
};
struct Joined {
  std::uint64_t match = 0;
  std::vector<int> slots;
  std::uint8_t roomPlayers = 1;
  std::int32_t firstTick = 0;
  std::vector<std::uint8_t> settings;
  RelayStart start = RelayStart::kFresh;
  std::int32_t liveTick = 0;
};
struct Started {};
struct Confirmed {
  TickInput input;
};
struct SnapshotRequest {};
struct SnapshotData {
  std::int32_t tick = 0;
  std::vector<std::uint8_t> bytes;
};
struct Pong {
  std::uint64_t nonce = 0;
};

using Message = std::variant<Hello, JoinRoom, TickData, Snapshot, Resend, Ping, Leave, Welcome, Refused,
                             Joined, Started, Confirmed, SnapshotRequest, SnapshotData, Pong>;

// Appends the message's body (no frame header) to `out`.
void Encode(const Message& message, std::vector<std::uint8_t>& out);
// The message of a body; none (logged) for an unknown kind, a short or overlong body, or values out
// of range (a slot past the last, a length past its field's room).
[[nodiscard]] std::optional<Message> Decode(std::span<const std::uint8_t> body);
// Whether a lossy link may drop this body (a per-tick message).
[[nodiscard]] bool IsDroppable(std::span<const std::uint8_t> body) noexcept;
// The tick of a Confirmed body, read without decoding the rest; none for other bodies.
[[nodiscard]] std::optional<std::int32_t> PeekConfirmedTick(std::span<const std::uint8_t> body) noexcept;

// Appends a frame (header and body) for `body` to `out`.
void AppendFrame(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& out);

// Reassembles bodies from the bytes of one stream, however it was split.
class FrameAssembler {
 public:
  // Appends bytes; false once the stream is broken (nothing more is taken).
  bool Feed(std::span<const std::uint8_t> bytes);
  // The next whole body; false while none is whole, and from a header that declares more than
  // kMaxBodyBytes on (the stream is then broken, logged).
  bool Next(std::vector<std::uint8_t>& body);
  [[nodiscard]] bool Broken() const noexcept { return broken_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t read_ = 0;  // start of the first frame not yet taken
  bool broken_ = false;
};

}  // namespace simfw::relay
