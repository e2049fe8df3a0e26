#pragma once
// Inflation of a complete zlib stream (RFC 1950) held in memory, with a cap on the inflated size so
// that a small damaged or hostile file cannot make the client allocate without bound.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/util/Result.h"

namespace Corvane {

class ZlibHelper {
 public:
  static constexpr std::size_t kDefaultMaxInflatedBytes = std::size_t{64} << 20;

  // All inflated bytes of the stream at the start of `bytes` (bytes after its end are ignored).
  // Fails on a bad header, damaged deflate data, a wrong checksum, a stream that ends early, or
  // inflated data longer than `maxInflatedBytes`.
  [[nodiscard]] static Result<std::vector<std::uint8_t>> DeCompressBytes(
      std::span<const std::uint8_t> bytes, std::size_t maxInflatedBytes = kDefaultMaxInflatedBytes);
};

}  // namespace Corvane
