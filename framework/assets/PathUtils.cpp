/*
 * Turns file paths into the bundle names and short names the asset loaders work with. Matching is
 * done on text with "/" between folders, so the functions that look for folders normalize the path
 * first.
 */
#include "framework/assets/PathUtils.h"

#include <algorithm>

namespace Corvane {

std::string PathUtils::NormalizePath(std::string_view path) {
  std::string normalized(path);
  std::replace(normalized.begin(), normalized.end(), '\\', '/');
  return normalized;
}

std::string PathUtils::ReplaceFirst(std::string_view str, std::string_view oldValue, std::string_view newValue) {
  std::string text(str);
  // An empty `oldValue` would be found at 0 and put `newValue` in front of the text; the check
  // returns the text unchanged.
  if (const auto at = text.find(oldValue); !oldValue.empty() && at != std::string::npos)
    text.replace(at, oldValue.size(), newValue);
  return text;
}

std::optional<std::string> PathUtils::GetAssetBundleNameWithPath(std::string_view path, std::string_view root) {
  const std::string normalized = NormalizePath(path);
  const std::string prefix = std::string(root) + "/";
  if (normalized.find(prefix) == std::string::npos) return std::nullopt;
  return ReplaceFirst(normalized, prefix, "");
}

std::string PathUtils::FileStem(std::string_view path) {
  const std::string normalized = NormalizePath(path);
  const auto slash = normalized.rfind('/');
  std::string name = slash == std::string::npos ? normalized : normalized.substr(slash + 1);
  // A dot at position 0 is part of the name: ".cfg" stays whole, "a.tar.gz" becomes "a.tar".
  if (const auto dot = name.rfind('.'); dot != std::string::npos && dot != 0) name.resize(dot);
  return name;
}

}  // namespace Corvane
