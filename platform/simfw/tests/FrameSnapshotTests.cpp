/*
 * Saves a played frame to bytes and restores it into another match, then checks that both continue
 * alike. Spoiled snapshots, and good ones meant for a frame of another layout, must be refused
 * with the target unchanged. Some cases repair the stored hash after the damage, so that the
 * deeper checks are reached.
 */
#include "platform/simfw/frame/FrameSnapshot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

#include "platform/simfw/frame/StableHash.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

// A toy match a few ticks in, with bullets and a score dictionary in its heap.
struct Played : ToyMatch {
  // Simulates verified ticks up to 30 with inputs fixed by seed 3, so two instances reach the same
  // state.
  Played() : ToyMatch(2) {
    TickInput input;
    for (std::int32_t tick = frame.Tick() + 1; tick <= 30; ++tick) {
      input = TickInput{};
      input.tick = tick;
      for (int slot = 0; slot < 2; ++slot) ToyRandomInput(3, tick, slot, input.slots[slot]);
      simulator.Simulate(frame, input, true);
    }
  }
};

// Rewrites the header's hash so that only the arena's bookkeeping is wrong.
void Rehash(std::vector<std::uint8_t>& bytes) {
  const std::uint64_t hash =
      StableHash(kStableHashSeed, bytes.data() + kSnapshotHeaderBytes, bytes.size() - kSnapshotHeaderBytes);
  // The header keeps the hash at byte 24, and it covers only the bytes after the header.
  std::memcpy(bytes.data() + 24, &hash, sizeof(hash));
}

TEST(FrameSnapshot, RestoresAFrameExactly) {
  Played source;
  std::vector<std::uint8_t> bytes;
  WriteSnapshot(source.frame, bytes);
  EXPECT_EQ(SnapshotTick(bytes), 30);

  ToyMatch target(2);
  ASSERT_TRUE(ReadSnapshot(bytes, target.frame));
  EXPECT_EQ(target.frame.Tick(), 30);
  EXPECT_EQ(target.frame.Checksum(), source.frame.Checksum());
  EXPECT_TRUE(target.frame.IsVerified());
  // Both go on alike.
  TickInput input;
  input.tick = 31;
  for (int slot = 0; slot < 2; ++slot) ToyRandomInput(3, 31, slot, input.slots[slot]);
  // Running one more tick on both sides would expose state that was lost in the copy but is not
  // covered by the checksum.
  source.simulator.Simulate(source.frame, input, true);
  target.simulator.Simulate(target.frame, input, true);
  EXPECT_EQ(target.frame.Checksum(), source.frame.Checksum());
}

TEST(FrameSnapshot, RejectsBadBytesAndLeavesTheFrameAlone) {
  Played source;
  std::vector<std::uint8_t> good;
  WriteSnapshot(source.frame, good);
  // The frame's globals come straight after the header, so a field's offset within them gives its
  // place in the bytes.
  const auto globalsAt = [](std::size_t field) { return kSnapshotHeaderBytes + field; };

  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"truncated header", [](auto& b) { b.resize(kSnapshotHeaderBytes - 1); }},
      {"truncated arena", [](auto& b) { b.pop_back(); }},
      {"one more byte", [](auto& b) { b.push_back(0); }},
      {"bad magic", [](auto& b) { b[0] ^= 1; }},
      {"other version", [](auto& b) { b[4] = 2; }},
      {"other layout", [](auto& b) { b[8] ^= 1; }},
      {"flipped arena byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }},
      {"entity high water past the table",
       [&](auto& b) {
         // With the hash made right again, only a check of the value itself can refuse it.
         const std::uint32_t huge = 1'000'000;
         std::memcpy(b.data() + globalsAt(offsetof(FrameGlobals, entityHighWater)), &huge, 4);
         Rehash(b);
       }},
      {"tick unlike the header's",
       [&](auto& b) {
         // The header still says 30, so the two ticks disagree.
         const std::int32_t other = 7;
         std::memcpy(b.data() + globalsAt(offsetof(FrameGlobals, tick)), &other, 4);
         Rehash(b);
       }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.spoil(bytes);
    ToyMatch target(2);
    // Taken before the attempt, so a read that failed halfway after writing to the frame would
    // show as a changed checksum.
    const std::uint64_t before = target.frame.Checksum();
    EXPECT_FALSE(ReadSnapshot(bytes, target.frame)) << c.what;
    EXPECT_EQ(target.frame.Checksum(), before) << c.what;
  }

  // A frame of another capacity has another layout.
  ToyAssets assets;
  SimSessionConfig config = ToyConfig(2);
  config.frame.maxEntities = 128;
  auto definition = MakeToyGame(&assets.database);
  TickSimulator simulator(config, *definition);
  Frame smaller(simulator.Layout(), definition->components);
  EXPECT_FALSE(ReadSnapshot(good, smaller));
}

}  // namespace
