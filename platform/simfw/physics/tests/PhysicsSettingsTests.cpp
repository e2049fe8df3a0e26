/*
 * Checks that physics settings written to a bit stream read back equal, that layer lookups follow
 * the order of the names, and that a malformed stream ends in a failed state instead of being
 * accepted.
 */
#include "platform/simfw/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/simfw/frame/AssetTypes.h"

namespace simfw {
namespace {

TEST(PhysicsSettings, PayloadRoundTripsAndRejectsTooManyLayers) {
  const AssetTypes types;
  PhysicsSettings written;
  written.layerNames = {"Default", "Wall", "PenaltyZoneCollider"};
  written.gravity = {SimFixed::kZero, SimFixed::FromRaw(-642908), SimFixed::kZero};
  std::vector<std::uint8_t> bytes;
  SimBitStream out = SimBitStream::Writer(bytes);
  written.Serialize(out, types);
  ASSERT_TRUE(out.Ok());

  PhysicsSettings read;
  SimBitStream in = SimBitStream::Reader(bytes);
  read.Serialize(in, types);
  ASSERT_TRUE(in.Ok());
  EXPECT_EQ(read.layerNames, written.layerNames);
  EXPECT_EQ(read.gravity, written.gravity);
  EXPECT_EQ(read.LayerIndex("PenaltyZoneCollider"), 2);
  EXPECT_EQ(read.LayerIndex("wall"), -1) << "case sensitive";
  // "Unknown" adds no bit and does not spoil the rest: the mask holds just the bits of indices 1
  // and 2.
  EXPECT_EQ(read.Mask({"Wall", "PenaltyZoneCollider", "Unknown"}), LayerMask::Of(1) | LayerMask::Of(2));

  std::vector<std::uint8_t> tooMany;
  SimBitStream bad = SimBitStream::Writer(tooMany);
  // A payload that starts with a layer count one over the limit, with no names after it.
  std::uint32_t count = kMaxPhysicsLayers + 1;
  bad.Serialize(count);
  PhysicsSettings rejected;
  SimBitStream badIn = SimBitStream::Reader(tooMany);
  rejected.Serialize(badIn, types);
  EXPECT_FALSE(badIn.Ok());

  // The valid payload cut in half: running out of bytes has to show in the stream's state.
  SimBitStream truncated = SimBitStream::Reader(std::span(bytes).first(bytes.size() / 2));
  PhysicsSettings cut;
  cut.Serialize(truncated, types);
  EXPECT_FALSE(truncated.Ok());
}

}  // namespace
}  // namespace simfw
