#pragma once
// Path helpers of the asset loaders. Paths are texts with "/" between folders.
#include <optional>
#include <string>
#include <string_view>

namespace Corvane {

struct PathUtils {
  // Every "\" replaced by "/".
  [[nodiscard]] static std::string NormalizePath(std::string_view path);
  // The first occurrence of `oldValue` replaced by `newValue` (the text as is when absent).
  [[nodiscard]] static std::string ReplaceFirst(std::string_view str, std::string_view oldValue,
                                                std::string_view newValue);
  // The normalized path with the first `root` + "/" removed: the bundle's name as the manifest
  // knows it. Nothing when the path does not hold `root` + "/".
  [[nodiscard]] static std::optional<std::string> GetAssetBundleNameWithPath(std::string_view path,
                                                                             std::string_view root);
  // The file name without folders and without its last extension ("ui/a.assetbundle" -> "a").
  [[nodiscard]] static std::string FileStem(std::string_view path);
};

}  // namespace Corvane
