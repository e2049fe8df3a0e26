#pragma once
// Inflation of a complete zlib stream (RFC 1950) held in memory, with a cap on the inflated size so
// that a small damaged or hostile file cannot make the client allocate without bound.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "framework/util/UnzeroedBytes.h"
#include "framework/util/Result.h"

namespace Corvane {

class ZlibHelper {
 public:
  static constexpr std::size_t kDefaultMaxInflatedBytes = std::size_t{64} << 20;
  // Bytes inflated per step: small enough that a reader given each piece finds it still in cache.
  static constexpr std::size_t kPieceBytes = std::size_t{256} << 10;

  // Called after each step with all bytes inflated so far and the offset where this step's begin;
  // it may change the new bytes in place.
  using OnPiece = std::function<void(std::span<std::uint8_t> inflated, std::size_t from)>;

  // All inflated bytes of the stream at the start of `bytes` (bytes after its end are ignored).
  // Fails on a bad header, damaged deflate data, a wrong checksum, a stream that ends early, or
  // inflated data longer than `maxInflatedBytes`; `onPiece` may have seen pieces before a failure.
  [[nodiscard]] static Result<UnzeroedBytes> DeCompressBytes(std::span<const std::uint8_t> bytes,
                                                          std::size_t maxInflatedBytes = kDefaultMaxInflatedBytes,
                                                          const OnPiece& onPiece = {});
};

}  // namespace Corvane
