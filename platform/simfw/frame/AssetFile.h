#pragma once
// Our asset file: "SFWA", a 32-bit version (1) and asset count, then per asset its type name, path,
// 64-bit id and a 32-bit payload length followed by the payload, all little endian (texts are a
// 16-bit length + bytes). The writer is used by tools and test fixtures.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/AssetTypes.h"

namespace simfw {

class AssetFileWriter {
 public:
  explicit AssetFileWriter(const AssetTypes& types) : types_(types) {}
  // Appends an asset (it must be registered by its TypeName()).
  void Add(SimAsset& asset);
  [[nodiscard]] std::vector<std::uint8_t> Bytes() const;
  // False (logged) when the file cannot be written.
  bool WriteTo(const std::filesystem::path& file) const;

 private:
  const AssetTypes& types_;
  std::vector<std::vector<std::uint8_t>> entries_;
};

// Reads every asset of a file image into `database`. On any fault (bad header, truncation, unknown
// type, payload not matching its length, duplicate id or path) logs it, adds nothing and returns false.
bool LoadAssets(std::span<const std::uint8_t> bytes, const AssetTypes& types, AssetDatabase& database);
bool LoadAssetFile(const std::filesystem::path& file, const AssetTypes& types, AssetDatabase& database);

}  // namespace simfw
