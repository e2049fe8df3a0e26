/*
 * Checks that a snapshot captures a world completely and that a damaged one is turned away. The
 * scenes are stepped, saved and restored, then compared byte for byte and event for event, which
 * works because equal states give equal bytes. For the rejection cases a good snapshot is edited
 * in place, resealed where the checksum would otherwise hide the edit, and offered to a world that
 * has moved on. Those edits use fixed offsets, so they depend on the snapshot layout and on the
 * number of bodies and colliders in the pitch.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <zlib.h>

#include "platform/physfix/PhysWorld.h"
#include "platform/physfix/testing/PhysTestPitch.h"

namespace physfix {
namespace {

using Bytes = std::vector<std::byte>;
using testing::PhysTestPitch;

// Copies the events out after every step, because Events() does not accumulate over steps.
std::vector<PhysContactEvent> StepAndLog(PhysTestPitch& pitch, int steps) {
  std::vector<PhysContactEvent> log;
  for (int i = 0; i < steps; ++i) {
    pitch.Step();
    log.insert(log.end(), pitch.world.Events().begin(), pitch.world.Events().end());
  }
  return log;
}

bool SameEvents(const std::vector<PhysContactEvent>& a, const std::vector<PhysContactEvent>& b) {
  // The sizes are compared first because this form of std::equal reads as many elements from the
  // second range as the first one has. Vectors are compared exactly, with no tolerance, since a
  // replay must match to the last bit.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const PhysContactEvent& x, const PhysContactEvent& y) {
           return x.kind == y.kind && x.trigger == y.trigger && x.a == y.a && x.b == y.b && x.normal == y.normal && x.point == y.point &&
                  x.relativeVelocity == y.relativeVelocity;
         });
}

TEST(PhysSnapshot, RestoreReplaysTheSameBytesAndEvents) {
  PhysTestPitch pitch;
  StepAndLog(pitch, 150);
  // The save is at step 150 and the first run ends at step 400. The restore goes back to 150, so
  // the second run covers the same 250 steps.
  const Bytes saved = pitch.world.SaveSnapshot();
  ASSERT_EQ(saved.size(), pitch.world.SnapshotSize());
  const auto firstRun = StepAndLog(pitch, 250);
  const Bytes firstEnd = pitch.world.SaveSnapshot();

  ASSERT_EQ(pitch.world.RestoreSnapshot(saved), PhysRestoreStatus::Ok);
  // Compared before any further step, so a fault in the restore itself is told apart from one in
  // the replay.
  EXPECT_EQ(pitch.world.SaveSnapshot(), saved) << "restore is exact";
  const auto secondRun = StepAndLog(pitch, 250);
  EXPECT_EQ(pitch.world.SaveSnapshot(), firstEnd);
  EXPECT_TRUE(SameEvents(firstRun, secondRun));
  // Two empty logs would also compare equal, so the replayed stretch must contain events.
  EXPECT_GT(firstRun.size(), 0u);

  // The ball hit a wall in that stretch, and its id still resolves after the restore.
  bool wallHit = false;
  for (const PhysContactEvent& e : firstRun) {
    for (const PhysColliderId wall : pitch.walls) {
      // Either collider may be reported first, so both orders count.
      wallHit |= e.kind == PhysContactKind::Enter && ((e.a == wall && e.b == pitch.ballCollider) || (e.b == wall && e.a == pitch.ballCollider));
    }
  }
  EXPECT_TRUE(wallHit);
  EXPECT_NE(pitch.world.Body(pitch.ball), nullptr);
}

TEST(PhysSnapshot, TwoWorldsFedTheSameStepsStayByteIdentical) {
  PhysTestPitch a;
  PhysTestPitch b;
  for (int i = 0; i < 600; ++i) {
    a.Step();
    b.Step();
    // ASSERT stops at the first step that differs, so the message names where the worlds part and
    // not a later consequence.
    ASSERT_EQ(a.world.SaveSnapshot(), b.world.SaveSnapshot()) << "step " << i;
  }
}

TEST(PhysSnapshot, BodiesCreatedAfterTheSaveGoStale) {
  PhysTestPitch pitch;
  const Bytes saved = pitch.world.SaveSnapshot();
  // One body is created and another destroyed after the save. The restore must undo both: the new
  // id stops resolving and the old hero id resolves again.
  const PhysBodyId late = pitch.world.CreateBody({});
  pitch.world.DestroyBody(pitch.heroes[3]);
  ASSERT_EQ(pitch.world.RestoreSnapshot(saved), PhysRestoreStatus::Ok);
  EXPECT_EQ(pitch.world.Body(late), nullptr);
  EXPECT_NE(pitch.world.Body(pitch.heroes[3]), nullptr);
}

// Recomputes the trailing checksum, so only the structural checks can catch the change.
void Reseal(Bytes& bytes) {
  // The checksum is the last 4 bytes and covers everything before them. The buffer must hold at
  // least 4 bytes, so the cases that change the length do not come through here.
  const std::size_t at = bytes.size() - 4;
  const auto crc = static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), at));
  std::memcpy(bytes.data() + at, &crc, 4);
}

template <class T>
void Poke(Bytes& bytes, std::size_t offset, T value) {
  // memcpy keeps this valid at offsets that are not aligned for T. The caller must keep the whole
  // value inside the buffer.
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

TEST(PhysSnapshot, BadBytesAreRejectedWithNoSideEffect) {
  PhysTestPitch pitch;
  StepAndLog(pitch, 50);
  const Bytes good = pitch.world.SaveSnapshot();
  // The layout is a 40-byte header, 16 body states, 16 collider states, then the touching pairs
  // and the checksum. A change to the header or to the pitch's counts moves every offset below.
  constexpr std::size_t kHeader = 40;
  const std::size_t bodies = 16;
  const std::size_t colliderAt = kHeader + bodies * sizeof(PhysBodyState);
  const std::size_t pairAt = colliderAt + 16 * sizeof(PhysColliderState);
  // The pair case overwrites two 4-byte indices here. Without a pair those writes would land on
  // the checksum.
  ASSERT_GT(good.size(), pairAt + 8) << "the resting ball gives a touching pair";
  const std::size_t bodyFlagsAt = kHeader + offsetof(PhysBodyState, flags);
  const std::size_t colliderBodyAt = colliderAt + offsetof(PhysColliderState, body);

  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    PhysRestoreStatus expected;
  };
  // The first three cases change the length. Of the rest, the flipped bit alone is left unsealed,
  // so the checksum has to catch it; the others are resealed to get past the checksum and reach
  // the check they aim at.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, PhysRestoreStatus::WrongSize},
      {"cut short", [](Bytes& b) { b.pop_back(); }, PhysRestoreStatus::WrongSize},
      {"one byte too many", [](Bytes& b) { b.push_back(std::byte{0}); }, PhysRestoreStatus::WrongSize},
      {"wrong magic", [](Bytes& b) { b[0] = std::byte{'X'}; Reseal(b); }, PhysRestoreStatus::WrongFormat},
      {"newer version", [](Bytes& b) { Poke<std::uint32_t>(b, 4, 2); Reseal(b); }, PhysRestoreStatus::WrongFormat},
      {"count past the bytes", [](Bytes& b) { Poke<std::uint32_t>(b, 8, 0xFFFFFFFF); Reseal(b); }, PhysRestoreStatus::WrongSize},
      {"flipped payload bit", [](Bytes& b) { b[kHeader + 3] ^= std::byte{4}; }, PhysRestoreStatus::WrongChecksum},
      {"unknown body flag", [&](Bytes& b) { b[bodyFlagsAt] |= std::byte{0x80}; Reseal(b); }, PhysRestoreStatus::Inconsistent},
      {"motion out of range", [&](Bytes& b) { b[kHeader + offsetof(PhysBodyState, motion)] = std::byte{9}; Reseal(b); }, PhysRestoreStatus::Inconsistent},
      {"inverse mass out of step",
       [&](Bytes& b) { Poke<std::int64_t>(b, kHeader + 5 * sizeof(PhysBodyState) + offsetof(PhysBodyState, inverseMass), 1); Reseal(b); },
       PhysRestoreStatus::Inconsistent},
      {"collider on a missing body", [&](Bytes& b) { Poke<std::uint32_t>(b, colliderBodyAt, 99); Reseal(b); }, PhysRestoreStatus::Inconsistent},
      {"shape out of range", [&](Bytes& b) { b[colliderAt + offsetof(PhysColliderState, shape)] = std::byte{7}; Reseal(b); }, PhysRestoreStatus::Inconsistent},
      {"pair out of order", [&](Bytes& b) { Poke<std::uint32_t>(b, pairAt, 15); Poke<std::uint32_t>(b, pairAt + 4, 0); Reseal(b); }, PhysRestoreStatus::Inconsistent},
      {"dead slot with data",
       [&](Bytes& b) {
         b[bodyFlagsAt] &= ~std::byte{PhysBodyState::kAlive};  // the ground body, its collider still pointing at it
         Reseal(b);
       },
       PhysRestoreStatus::Inconsistent},
  };
  for (const Case& c : cases) {
    Bytes damaged = good;
    c.damage(damaged);
    // Moves the world on from the state in the snapshot, so a restore that copied some of it
    // before refusing can show up against the bytes taken next.
    pitch.Step();
    const Bytes before = pitch.world.SaveSnapshot();
    const std::size_t events = pitch.world.Events().size();
    EXPECT_EQ(pitch.world.RestoreSnapshot(damaged), c.expected) << c.name;
    EXPECT_EQ(pitch.world.SaveSnapshot(), before) << c.name;
    EXPECT_EQ(pitch.world.Events().size(), events) << c.name;
  }
  // The undamaged bytes are still accepted, so the refusals above come from the edits and not from
  // the snapshot they started with.
  EXPECT_EQ(pitch.world.RestoreSnapshot(good), PhysRestoreStatus::Ok);
}

}  // namespace
}  // namespace physfix
