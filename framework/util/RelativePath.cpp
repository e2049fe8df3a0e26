/*
 * Checks names purely as text, without touching the file system.
 */
#include "framework/util/RelativePath.h"

#include <algorithm>

namespace Corvane {

bool IsSafeRelativePath(std::string_view path) noexcept {
  if (path.empty() || path.front() == '/') return false;
  for (const char c : path)
    if (c == '\\' || c == ':' || c == '\0') return false;
  std::size_t start = 0;
  // The bound includes the size so that a trailing separator is refused: for "a/" start becomes 2,
  // equal to the size, and the last segment is empty.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsSafeName(std::string_view name) noexcept {
  return IsSafeRelativePath(name) && name.find('/') == std::string_view::npos;
}

}  // namespace Corvane
