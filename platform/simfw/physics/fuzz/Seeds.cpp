// Seeds of the physics settings target: a payload as the settings write it.
#include <cstdint>
#include <vector>

#include "platform/fuzzing/SeedWriter.h"
#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/physics/PhysicsSettings.h"

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  const simfw::AssetTypes types;
  simfw::PhysicsSettings settings;
  settings.layerNames = {"Default", "Wall", "PenaltyZoneCollider"};
  // With 16 fractional bits this raw value is about -9.81 units per second squared, downwards.
  settings.gravity = {simfw::SimFixed::kZero, simfw::SimFixed::FromRaw(-642908), simfw::SimFixed::kZero};
  std::vector<std::uint8_t> bytes;
  simfw::SimBitStream out = simfw::SimBitStream::Writer(bytes);
  // Uses the same Serialize that the fuzz target reads with, so mutation starts from the real
  // layout of the payload.
  settings.Serialize(out, types);
  seeds.Add("platform_simfw_physics_settings_fuzzer", "three-layers", bytes);
  return seeds.Finish();
}
