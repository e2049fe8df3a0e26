// Reads arbitrary bytes as a PhysicsSettings payload: it must fail cleanly or give at most 32 layers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/physics/PhysicsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const simfw::AssetTypes types;
  simfw::PhysicsSettings settings;
  simfw::SimBitStream in = simfw::SimBitStream::Reader(std::span(data, size));
  settings.Serialize(in, types);
  if (in.Ok() && settings.layerNames.size() > simfw::kMaxPhysicsLayers) {
    std::abort();
  }
  return 0;
}
