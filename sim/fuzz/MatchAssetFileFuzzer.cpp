// Arbitrary bytes as a match data file, read with the match's own asset types (its records'
// templates, the timeline and role data): the load succeeds or fails cleanly, and a failed load adds
// nothing. Declared counts beyond the bytes present fail before anything is allocated for them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/AssetFile.h"
#include "sim/setup/MatchData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const simfw::AssetTypes types = Sim::MatchData::MakeAssetTypes();
  simfw::AssetDatabase database;
  if (!simfw::LoadAssets(std::span(data, size), types, database) && database.Count() != 0) std::abort();
  return 0;
}
