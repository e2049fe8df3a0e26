/*
 * Turns a frame's arena into a self-describing run of bytes and back. WriteSnapshot puts a header
 * in front of a raw copy of the arena; ReadSnapshot goes from header to layout, size, hash and
 * bookkeeping, and assigns the arena only once the last check has passed. SnapshotTick shares the
 * header check and looks no further. The arena is copied without conversion, so the fingerprint
 * has to tie the bytes to one set of offsets.
 */
#include "platform/simfw/frame/FrameSnapshot.h"

#include <cstring>

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/StableHash.h"

namespace simfw {

namespace {

constexpr std::uint32_t kMagic = 0x31534653U;  // "SFS1" read little-endian
// Compared for equality, so a new number rejects snapshots written with this one.
constexpr std::uint16_t kVersion = 1;

// Copied to and from the bytes as a whole, so the field order is the format. The 64-bit fields
// fall at offsets 8 and 24, which leaves no padding.
struct Header {
  std::uint32_t magic;
  std::uint16_t version;
  std::uint16_t reserved;
  std::uint64_t fingerprint;
  std::int32_t tick;
  std::uint32_t arenaBytes;
  std::uint64_t hash;
};
static_assert(sizeof(Header) == kSnapshotHeaderBytes);

// Copies the value out because the bytes may start at an address that isn't aligned for T.
template <class T>
T ReadAt(const std::uint8_t* base, std::size_t offset) noexcept {
  T value;
  std::memcpy(&value, base + offset, sizeof(T));
  return value;
}

std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes) {
  // The length is tested first because the copy below reads a full header.
  if (bytes.size() < sizeof(Header)) {
    spdlog::error("snapshot: {} bytes are shorter than its header", bytes.size());
    return std::nullopt;
  }
  const Header header = ReadAt<Header>(bytes.data(), 0);
  if (header.magic != kMagic || header.version != kVersion) {
    spdlog::error("snapshot: not a version {} frame snapshot", kVersion);
    return std::nullopt;
  }
  return header;
}

// The bookkeeping that every frame operation indexes with: what a corrupted or hostile snapshot
// could turn into a read or write outside the arena.
bool BookkeepingSound(const FrameLayout& layout, const std::uint8_t* arena) {
  const FrameConfig& config = layout.Config();
  const auto globals = ReadAt<FrameGlobals>(arena, 0);
  const std::uint32_t highWater = globals.entityHighWater;
  // freeHead is slot + 1, so it may equal the high-water mark: with 5 slots used, 5 means slot 4
  // and 0 means none. nextFree below uses the same encoding.
  if (highWater > config.maxEntities || globals.entityCount > highWater || globals.freeHead > highWater ||
      globals.playerCount < 0 || globals.playerCount > kMaxPlayers) {
    return false;
  }
  for (std::uint32_t index = 0; index < highWater; ++index) {
    const auto slot = ReadAt<EntitySlot>(arena, layout.Entities() + std::size_t{index} * sizeof(EntitySlot));
    if (slot.nextFree > highWater) return false;
  }
  for (int type = 0; type < layout.ComponentCount(); ++type) {
    const ComponentPoolLayout& pool = layout.Pool(type);
    const std::uint32_t count = ReadAt<ComponentPoolHeader>(arena, pool.header).count;
    if (count > pool.capacity) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
      // Dense entries are plain slot numbers, so the high-water mark itself is out of range.
      // Sparse entries are dense index + 1 and may equal the count.
      if (ReadAt<std::uint32_t>(arena, pool.dense + std::size_t{i} * 4) >= highWater) return false;
    }
    for (std::uint32_t e = 0; e < highWater; ++e) {
      if (ReadAt<std::uint32_t>(arena, pool.sparse + std::size_t{e} * 4) > count) return false;
    }
  }
  // The heap's first word is its bump pointer.
  return ReadAt<std::uint32_t>(arena, layout.Heap()) <= config.heapBytes;
}

}  // namespace

std::uint64_t LayoutFingerprint(const FrameLayout& layout) noexcept {
  const FrameConfig& config = layout.Config();
  // Holds only 32-bit values, so no padding bytes of undefined content get into the hash.
  const std::uint32_t fixed[] = {layout.TotalBytes(),
                                 layout.InputTable(),
                                 layout.SystemBits(),
                                 layout.PlayerDataTable(),
                                 layout.Entities(),
                                 layout.Heap(),
                                 config.maxEntities,
                                 config.heapBytes,
                                 config.inputRecordBytes,
                                 config.playerDataRecordBytes,
                                 static_cast<std::uint32_t>(layout.ComponentCount())};
  std::uint64_t h = StableHash(kStableHashSeed, fixed, sizeof(fixed));
  for (int type = 0; type < layout.ComponentCount(); ++type) {
    const ComponentPoolLayout& pool = layout.Pool(type);
    const std::uint32_t fields[] = {pool.header, pool.sparse, pool.dense,
                                    pool.data,   pool.stride, pool.capacity};
    // Each hash seeds the next, so the order of the pools counts as well as their offsets.
    h = StableHash(h, fields, sizeof(fields));
  }
  return h;
}

void WriteSnapshot(const Frame& frame, std::vector<std::uint8_t>& out) {
  const std::uint32_t arenaBytes = frame.ArenaSize();
  // The hash covers the arena alone, which is why the reader compares the header's tick with the
  // one in the arena's globals.
  const Header header{kMagic,
                      kVersion,
                      0,
                      LayoutFingerprint(frame.Layout()),
                      frame.Tick(),
                      arenaBytes,
                      StableHash(kStableHashSeed, frame.ArenaBytes(), arenaBytes)};
  out.resize(sizeof(Header) + arenaBytes);
  std::memcpy(out.data(), &header, sizeof(Header));
  std::memcpy(out.data() + sizeof(Header), frame.ArenaBytes(), arenaBytes);
}

bool ReadSnapshot(std::span<const std::uint8_t> bytes, Frame& frame) {
  const std::optional<Header> header = ReadHeader(bytes);
  if (!header) return false;
  const FrameLayout& layout = frame.Layout();
  // The length must match exactly: a 1024-byte arena needs 1056 bytes, so cut or trailing data
  // fails, and the hash below stays within the span. ReadHeader has already ensured a full header,
  // so the subtraction in the message can't wrap.
  if (header->fingerprint != LayoutFingerprint(layout) || header->arenaBytes != frame.ArenaSize() ||
      bytes.size() != sizeof(Header) + header->arenaBytes) {
    spdlog::error("snapshot: made for another frame layout ({} arena bytes, {} given)", frame.ArenaSize(),
                  bytes.size() - sizeof(Header));
    return false;
  }
  const std::uint8_t* arena = bytes.data() + sizeof(Header);
  if (StableHash(kStableHashSeed, arena, header->arenaBytes) != header->hash) {
    spdlog::error("snapshot of tick {}: its content does not match its hash", header->tick);
    return false;
  }
  // A matching hash shows only that the arena agrees with its header, so values later used as
  // indices are still range-checked.
  if (ReadAt<FrameGlobals>(arena, 0).tick != header->tick || !BookkeepingSound(layout, arena)) {
    spdlog::error("snapshot of tick {}: its entity, component or heap bookkeeping is out of range",
                  header->tick);
    return false;
  }
  frame.AssignArena(reinterpret_cast<const std::byte*>(arena), true);
  return true;
}

// Reads the header alone, so getting a tick doesn't mean that ReadSnapshot will accept the bytes.
std::optional<std::int32_t> SnapshotTick(std::span<const std::uint8_t> bytes) {
  const std::optional<Header> header = ReadHeader(bytes);
  if (!header) return std::nullopt;
  return header->tick;
}

}  // namespace simfw
