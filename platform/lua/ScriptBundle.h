#pragma once
// Script bundle: a file of named text assets (scripts, the manifest). Our own format, little-endian:
//   "CVSB"  u32 version (1)  u32 count
//   count x { u32 nameLength, name bytes, u32 dataLength, data bytes }
//   u32 CRC-32 (zlib) of every byte before it
// Names are unique. A bundle that lists other bundles (the manifest) holds the text asset
// "AssetBundleManifest": one bundle file name per line, in build order.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lua {

inline constexpr std::string_view kManifestAsset = "AssetBundleManifest";

class ScriptBundle {
 public:
  // Parses bundle bytes; nullopt with `error` set when they are malformed or fail their check.
  [[nodiscard]] static std::optional<ScriptBundle> Parse(std::string_view bytes, std::string* error = nullptr);
  // Reads the whole file, then Parse. A missing file fails like a malformed one, with its reason.
  [[nodiscard]] static std::optional<ScriptBundle> Load(const std::filesystem::path& file,
                                                        std::string* error = nullptr);

  [[nodiscard]] const std::string* Find(std::string_view asset) const;
  [[nodiscard]] std::size_t Size() const noexcept { return assets_.size(); }
  // The bundle names a manifest lists; nullopt when this bundle has no manifest asset.
  [[nodiscard]] std::optional<std::vector<std::string>> ListedBundles() const;

 private:
  std::map<std::string, std::string, std::less<>> assets_;
};

// Builds bundle bytes (tests, tools).
class ScriptBundleWriter {
 public:
  ScriptBundleWriter& Add(std::string name, std::string data);
  ScriptBundleWriter& AddManifest(const std::vector<std::string>& bundleNames);
  [[nodiscard]] std::string Bytes() const;
  [[nodiscard]] bool WriteFile(const std::filesystem::path& file) const;
  // `body` (everything before the checksum) with its checksum appended.
  [[nodiscard]] static std::string Seal(std::string body);

 private:
  std::vector<std::pair<std::string, std::string>> assets_;
};

}  // namespace lua
