#pragma once
// Names from outside data (a file list, a script manifest, the configuration) that the client joins
// to one of its folders: only names that cannot leave that folder are safe. Any thread.
#include <string_view>

namespace Corvane {

// Relative, of non-empty segments joined by "/", none "." or "..", and without "\", ":" or NUL.
[[nodiscard]] bool IsSafeRelativePath(std::string_view path) noexcept;
// A safe relative path of one segment: a file or folder name directly inside the folder.
[[nodiscard]] bool IsSafeName(std::string_view name) noexcept;

}  // namespace Corvane
