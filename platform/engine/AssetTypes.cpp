/*
 * Keeps decoders by type tag in one table, which Register fills and Find points into.
 */
#include "platform/engine/AssetTypes.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, AssetTypes::Decoder, std::less<>>& Table() {
  // Built on first use, so registration during static initialisation works too.
  static std::map<std::string, AssetTypes::Decoder, std::less<>> table;
  return table;
}

}  // namespace

void AssetTypes::Register(std::string type, Decoder decoder) { Table().insert_or_assign(std::move(type), std::move(decoder)); }

const AssetTypes::Decoder* AssetTypes::Find(std::string_view type) noexcept {
  const auto it = Table().find(type);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
