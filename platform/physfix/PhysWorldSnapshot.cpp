// PhysWorld: snapshot bytes (save, validate, restore in place). The step is in PhysWorld.cpp.
//
// Layout (little-endian): header, body slots, collider slots, touching pairs, then the CRC-32 of
// everything before it. Slots are the in-memory states byte for byte (no padding, so no
// uninitialised bytes); free slots are the default state but for their generation.
#include <bit>
#include <cassert>
#include <cstring>
#include <type_traits>

#include <zlib.h>

#include "platform/physfix/PhysWorld.h"

namespace physfix {
namespace {

static_assert(std::endian::native == std::endian::little, "snapshot bytes are the little-endian states");
// Without padding, equal states have equal bytes. The checksum and the memcmp in IsFreeSlot depend
// on that.
static_assert(std::has_unique_object_representations_v<PhysBodyState>);
static_assert(std::has_unique_object_representations_v<PhysColliderState>);

constexpr std::uint32_t kMagic = 0x58464850;  // "PHFX"
constexpr std::uint32_t kVersion = 1;

// The six 32-bit fields fill 24 bytes, so the 64-bit ones follow without padding; reserved is what
// completes the 24. Restore requires it to be 0.
struct Header {
  std::uint32_t magic = kMagic;
  std::uint32_t version = kVersion;
  std::uint32_t bodies = 0;
  std::uint32_t colliders = 0;
  std::uint32_t pairs = 0;
  std::uint32_t reserved = 0;
  std::uint64_t stepCount = 0;
  std::uint64_t randomState = 0;
};
static_assert(std::has_unique_object_representations_v<Header>);

constexpr std::size_t kPairSize = 2 * sizeof(std::uint32_t);
constexpr std::size_t kChecksumSize = sizeof(std::uint32_t);

// Size of the whole snapshot, trailing checksum included; an empty world takes 40 + 4 = 44 bytes.
// The counts are multiplied as 64-bit values, so large 32-bit counts read from a header do not
// wrap and match a small buffer.
std::uint64_t PayloadSize(std::uint64_t bodies, std::uint64_t colliders, std::uint64_t pairs) noexcept {
  return sizeof(Header) + bodies * sizeof(PhysBodyState) + colliders * sizeof(PhysColliderState) + pairs * kPairSize + kChecksumSize;
}

std::uint32_t Checksum(std::span<const std::byte> bytes) noexcept {
  return static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

template <class T>
T ReadAt(std::span<const std::byte> bytes, std::size_t offset) noexcept {
  // Copied out because the buffer may not be aligned for T. The caller must have checked that
  // offset + sizeof(T) lies inside it.
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

template <class T>
bool IsFreeSlot(const T& slot) noexcept {
  // Any generation is accepted, but every other byte must equal the default state.
  T free{};
  free.generation = slot.generation;
  return std::memcmp(&free, &slot, sizeof(T)) == 0;
}

bool ValidBody(const PhysBodyState& body) noexcept {
  if (!body.IsAlive()) {
    return IsFreeSlot(body);
  }
  PhysBodyState massCheck = body;
  // Derives the inverse mass again from the mass on a copy, so a body whose two values disagree is
  // rejected.
  massCheck.SetMass(body.mass);
  return body.generation != 0 && body.motion <= PhysMotion::Dynamic && (body.flags & ~PhysBodyState::kKnownFlags) == 0 &&
         (body.constraints & ~kPhysFreezeAll) == 0 && body.interpolation <= PhysInterpolation::Extrapolate &&
         massCheck.inverseMass == body.inverseMass;
}

}  // namespace

std::size_t PhysWorld::SnapshotSize() const noexcept {
  return static_cast<std::size_t>(PayloadSize(bodies_.size(), colliders_.size(), touching_.size()));
}

void PhysWorld::SaveSnapshot(std::span<std::byte> out) const noexcept {
  assert(out.size() >= SnapshotSize());
  Header header;
  header.bodies = static_cast<std::uint32_t>(bodies_.size());
  header.colliders = static_cast<std::uint32_t>(colliders_.size());
  header.pairs = static_cast<std::uint32_t>(touching_.size());
  header.stepCount = stepCount_;
  header.randomState = random_.State();
  std::byte* cursor = out.data();
  const auto write = [&cursor](const void* data, std::size_t size) {
    // An empty vector may hand over a null pointer, which memcpy does not allow even for size 0.
    if (size != 0) std::memcpy(cursor, data, size);
    cursor += size;
  };
  write(&header, sizeof(header));
  write(bodies_.data(), bodies_.size() * sizeof(PhysBodyState));
  write(colliders_.data(), colliders_.size() * sizeof(PhysColliderState));
  for (const Pair& pair : touching_) {
    write(&pair.a, sizeof(pair.a));
    write(&pair.b, sizeof(pair.b));
  }
  // Covers exactly the bytes written so far, not the whole buffer, so a larger buffer gives the
  // same checksum and its tail stays untouched.
  const std::uint32_t checksum = Checksum({out.data(), static_cast<std::size_t>(cursor - out.data())});
  write(&checksum, sizeof(checksum));
}

std::vector<std::byte> PhysWorld::SaveSnapshot() const {
  std::vector<std::byte> bytes(SnapshotSize());
  SaveSnapshot(bytes);
  return bytes;
}

PhysRestoreStatus PhysWorld::RestoreSnapshot(std::span<const std::byte> bytes) {
  // Checks run from the outside in, each making the next one possible: room for a header, the
  // format, the exact size, the checksum, then the contents. The exact size match keeps all later
  // offsets within the buffer.
  if (bytes.size() < sizeof(Header) + kChecksumSize) {
    return PhysRestoreStatus::WrongSize;
  }
  const auto header = ReadAt<Header>(bytes, 0);
  if (header.magic != kMagic || header.version != kVersion || header.reserved != 0) {
    return PhysRestoreStatus::WrongFormat;
  }
  if (PayloadSize(header.bodies, header.colliders, header.pairs) != bytes.size()) {
    return PhysRestoreStatus::WrongSize;
  }
  const std::size_t checksumAt = bytes.size() - kChecksumSize;
  if (Checksum(bytes.first(checksumAt)) != ReadAt<std::uint32_t>(bytes, checksumAt)) {
    return PhysRestoreStatus::WrongChecksum;
  }
  // Everything is checked before anything is changed.
  const std::size_t bodiesAt = sizeof(Header);
  const std::size_t collidersAt = bodiesAt + header.bodies * sizeof(PhysBodyState);
  const std::size_t pairsAt = collidersAt + header.colliders * sizeof(PhysColliderState);
  const auto bodyAt = [&](std::size_t i) { return ReadAt<PhysBodyState>(bytes, bodiesAt + i * sizeof(PhysBodyState)); };
  const auto colliderAt = [&](std::size_t i) { return ReadAt<PhysColliderState>(bytes, collidersAt + i * sizeof(PhysColliderState)); };
  for (std::size_t i = 0; i < header.bodies; ++i) {
    if (!ValidBody(bodyAt(i))) {
      return PhysRestoreStatus::Inconsistent;
    }
  }
  for (std::size_t i = 0; i < header.colliders; ++i) {
    const PhysColliderState collider = colliderAt(i);
    // The layer must be below 32 because Raycast shifts by it. The body index is compared with the
    // count before bodyAt reads that body, so the order of these terms matters.
    const bool valid = collider.IsAlive()
                           ? collider.generation != 0 && collider.shape <= PhysShape::Capsule &&
                                 (collider.flags & ~PhysColliderState::kKnownFlags) == 0 && collider.layer < 32 &&
                                 collider.reserved == 0 && collider.reserved2 == 0 && collider.body < header.bodies &&
                                 bodyAt(collider.body).IsAlive()
                           : IsFreeSlot(collider);
    if (!valid) {
      return PhysRestoreStatus::Inconsistent;
    }
  }
  Pair previous{};
  for (std::size_t i = 0; i < header.pairs; ++i) {
    const Pair pair{ReadAt<std::uint32_t>(bytes, pairsAt + i * kPairSize), ReadAt<std::uint32_t>(bytes, pairsAt + i * kPairSize + 4)};
    // Pairs must rise strictly, as the merge in UpdatePairs expects: (1,3) followed by (1,2), or
    // by a second (1,3), is refused. a < b < colliders is established before either collider is
    // read.
    if (pair.a >= pair.b || pair.b >= header.colliders || (i > 0 && !(previous < pair)) || !colliderAt(pair.a).IsAlive() ||
        !colliderAt(pair.b).IsAlive()) {
      return PhysRestoreStatus::Inconsistent;
    }
    previous = pair;
  }

  // From here on no check can fail, so the state is overwritten in place.
  bodies_.resize(header.bodies);
  colliders_.resize(header.colliders);
  touching_.resize(header.pairs);
  if (header.bodies != 0) std::memcpy(bodies_.data(), bytes.data() + bodiesAt, header.bodies * sizeof(PhysBodyState));
  if (header.colliders != 0) std::memcpy(colliders_.data(), bytes.data() + collidersAt, header.colliders * sizeof(PhysColliderState));
  for (std::size_t i = 0; i < header.pairs; ++i) {
    touching_[i] = {ReadAt<std::uint32_t>(bytes, pairsAt + i * kPairSize), ReadAt<std::uint32_t>(bytes, pairsAt + i * kPairSize + 4)};
  }
  // The configuration is not part of the snapshot. To repeat the same steps, the restoring world
  // needs the same settings, time step included.
  stepCount_ = header.stepCount;
  random_.SetState(header.randomState);
  // Events and contacts belong to the replaced state, and their ids and slots may not fit the
  // restored one.
  events_.clear();
  contacts_.clear();
  return PhysRestoreStatus::Ok;
}

}  // namespace physfix
