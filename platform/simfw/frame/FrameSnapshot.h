#pragma once
// A frame as bytes, for a client that joins a running match. Layout, all little-endian:
//   u32 magic "SFS1", u16 version (1), u16 0, u64 layout fingerprint, i32 tick, u32 arena bytes,
//   u64 content hash (StableHash of the arena), then the arena itself.
// A snapshot restores only into a frame of the same layout (same build, same game, same capacities:
// the fingerprint says so). Reading checks the header, the hash and the arena's bookkeeping (entity
// table, component pools, heap top) before it touches the frame, so bad bytes are rejected, logged,
// with no side effect.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/simfw/frame/Frame.h"

namespace simfw {

inline constexpr std::uint32_t kSnapshotHeaderBytes = 32;

// A hash of everything that places bytes in an arena of this layout.
[[nodiscard]] std::uint64_t LayoutFingerprint(const FrameLayout& layout) noexcept;

// Replaces `out` with the frame's snapshot.
void WriteSnapshot(const Frame& frame, std::vector<std::uint8_t>& out);
// Restores a snapshot into `frame` (which keeps its services); false (logged, frame untouched) for
// bytes that are not a whole, sound snapshot of this layout.
[[nodiscard]] bool ReadSnapshot(std::span<const std::uint8_t> bytes, Frame& frame);
// The tick a snapshot holds; none (logged) when the header is not one.
[[nodiscard]] std::optional<std::int32_t> SnapshotTick(std::span<const std::uint8_t> bytes);

}  // namespace simfw
