// Seeds of the framework's decoder target, written with its own writers: the toy game's input, join
// data, commands and asset file.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/fuzzing/SeedWriter.h"
#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;

// Runs the record's own Serialize over a writing stream. The bytes are returned while the stream
// still exists, so Serialize itself must have put everything into them.
template <class Record>
std::vector<std::uint8_t> Written(Record& record) {
  std::vector<std::uint8_t> bytes;
  SimBitStream out = SimBitStream::Writer(bytes);
  record.Serialize(out);
  return bytes;
}

void DecoderSeeds(fuzzing::SeedWriter& seeds) {
  constexpr const char* kTarget = "platform_simfw_decoder_fuzzer";
  // FromRaw(-3) lies three raw steps below zero, so the seed carries a negative coordinate next to
  // a whole one.
  toy::ToyInput input{{SimFixed::kOne, SimFixed::FromRaw(-3)}, SimBool::From(true), toy::Weapon::kRocket};
  seeds.Add(kTarget, "input", Written(input));
  toy::ToyPlayerData join{2, 4711};
  seeds.Add(kTarget, "join-data", Written(join));

  const auto game = toy::MakeToyGame(nullptr);
  toy::SpawnMarkerCommand marker;
  marker.at = {SimFixed::kOne, SimFixed::kOne};
  const toy::ClearBulletsCommand clear;
  // Both commands go through the base pointer, as Encode takes them; the address tells later which
  // name the seed gets.
  for (const SimCommand* command :
       {static_cast<const SimCommand*>(&marker), static_cast<const SimCommand*>(&clear)}) {
    std::vector<std::uint8_t> bytes;
    SimBitStream out = SimBitStream::Writer(bytes);
    // A command that Encode refuses leaves no seed, not a partly written one.
    if (game->commands.Encode(*command, out))
      seeds.Add(kTarget, command == &marker ? "command-marker" : "command-clear", bytes);
  }

  // The types are registered first, since the writer and the map are both built from them.
  AssetTypes types;
  toy::RegisterToyAssetTypes(types);
  AssetFileWriter writer(types);
  const auto map = toy::MakeToyMap(types);
  const auto player = toy::MakeToyPlayerTemplate();
  writer.Add(*map);
  writer.Add(*player);
  seeds.Add(kTarget, "asset-file", writer.Bytes());
}

}  // namespace

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  DecoderSeeds(seeds);
  return seeds.Finish();
}
