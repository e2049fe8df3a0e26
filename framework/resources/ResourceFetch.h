#pragma once
// Blocking fetch of one file, for worker threads (never the main thread, which must not stall): an
// HTTP GET of an "https://" URL (the server's certificate verified against the system's trusted
// certificates) or of an "http://" URL of a loopback host (any other host is refused before a
// connection is made), or a read of a local file (a path, or a "file://" URL). Every HTTP
// request has a connect timeout, an idle timeout (no byte for that long ends it) and a size cap; a
// timeout, a cut-off body, an HTTP status other than 2xx or a body over the cap is an error.
// ToFile streams into "<destination>.part" and renames it over the destination only when the body
// is complete and, when given, has the expected size and MD5, so a failed transfer never replaces
// or damages the file that was there.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Corvane {

struct FetchLimits {
  double connectTimeoutSeconds = 10.0;
  double idleTimeoutSeconds = 10.0;
  std::uint64_t maxBytes = 256ull * 1024 * 1024;
};

struct ExpectedFile {
  std::uint64_t size = 0;
  std::string md5;  // 32 lower-case hexadecimal digits
};

struct FetchResult {
  int status = 0;  // HTTP status; 0 when no response came
  std::uint64_t bytes = 0;
  std::string body;   // FetchText only
  std::string error;  // empty on success
  [[nodiscard]] bool Ok() const noexcept { return error.empty(); }
};

// Called as bytes arrive with the count so far and the announced total (0 when unknown).
using FetchProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

class ResourceFetch {
 public:
  [[nodiscard]] static FetchResult Text(const std::string& url, const FetchLimits& limits);
  [[nodiscard]] static FetchResult ToFile(const std::string& url, const std::filesystem::path& destination,
                                          const FetchLimits& limits, const std::optional<ExpectedFile>& expected = {},
                                          const FetchProgress& progress = {});
};

}  // namespace Corvane
