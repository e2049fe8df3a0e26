#pragma once
// Engine-internal: constants and asset codecs of the bundle file format (see AssetBundle.h),
// shared by the reader and AssetBundleWriter.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine::bundle_format {

inline constexpr std::string_view kMagic = "CVAB";
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 4;
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kPrefab = "prefab";
inline constexpr std::string_view kManifest = "manifest";

[[nodiscard]] std::uint32_t Crc32(std::string_view bytes) noexcept;
// Appends the `bytes` low bytes of value, least significant first.
void PutLittleEndian(std::string& out, std::uint64_t value, int bytes);
// The whole file of `payload`: header (magic, version, size, CRC-32), then the payload.
[[nodiscard]] std::string Frame(std::string_view payload);

// JSON forms; the decoders throw std::exception on malformed input.
[[nodiscard]] std::string EncodePrefab(const PrefabNode& root);
[[nodiscard]] PrefabNode DecodePrefab(std::string_view json);
[[nodiscard]] std::string EncodeManifest(const std::map<std::string, std::vector<std::string>>& table);
[[nodiscard]] std::map<std::string, std::vector<std::string>> DecodeManifest(std::string_view json);

}  // namespace engine::bundle_format
