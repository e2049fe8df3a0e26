#include "framework/tables/ZlibHelper.h"

#include <zlib.h>

#include "framework/tables/Adler32.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Corvane {

Result<UnzeroedBytes> ZlibHelper::DeCompressBytes(std::span<const std::uint8_t> bytes, std::size_t maxInflatedBytes,
                                               const OnPiece& onPiece) {
  using Out = Result<UnzeroedBytes>;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return Out::Fail("zlib: cannot start inflation");
  // zlib sums the data a byte at a time; the stream's checksum is checked here instead, on each
  // piece while it is in cache.
  inflateValidate(&stream, 0);
  std::uint32_t check = Adler32::kInitial;
  // zlib counts in uInt; the whole input is handed over in uInt-sized pieces.
  constexpr std::size_t kMaxPiece = std::numeric_limits<uInt>::max();
  stream.next_in = const_cast<Bytef*>(bytes.data());  // zlib's API is not const-correct; it only reads
  std::size_t inLeft = bytes.size();

  UnzeroedBytes out;
  // Tables compress a few times over; start near that and grow geometrically.
  out.resize(std::min(maxInflatedBytes, std::max<std::size_t>(bytes.size() * 4, 4096)));
  std::size_t produced = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (stream.avail_in == 0 && inLeft > 0) {
      stream.avail_in = static_cast<uInt>(std::min(inLeft, kMaxPiece));
      inLeft -= stream.avail_in;
    }
    if (produced == out.size()) {
      // One byte past the cap tells "too long" from "exactly the cap".
      const std::size_t limit = maxInflatedBytes + 1;
      if (out.size() >= limit) {
        inflateEnd(&stream);
        return Out::Fail("zlib: inflated data longer than " + std::to_string(maxInflatedBytes) + " bytes");
      }
      out.resize(std::min(limit, std::max<std::size_t>(out.size() * 2, 1)));
    }
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(std::min(out.size() - produced, kPieceBytes));
    const uInt before = stream.avail_out;
    rc = inflate(&stream, Z_NO_FLUSH);
    const std::size_t from = produced;
    produced += before - stream.avail_out;
    check = Adler32::Update(check, std::span(out.data() + from, produced - from));
    if (onPiece && produced > from) onPiece(std::span(out.data(), produced), from);
    if (rc == Z_BUF_ERROR && stream.avail_in == 0 && inLeft == 0) {
      inflateEnd(&stream);
      return Out::Fail("zlib: stream ends early");
    }
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      const std::string reason = stream.msg != nullptr ? stream.msg : "damaged data";
      inflateEnd(&stream);
      return Out::Fail("zlib: " + reason);
    }
  }
  // The stream ends with its four checksum bytes, most significant first.
  const std::uint8_t* end = stream.next_in;
  inflateEnd(&stream);
  const std::uint32_t stored = (std::uint32_t{end[-4]} << 24) | (std::uint32_t{end[-3]} << 16) |
                               (std::uint32_t{end[-2]} << 8) | std::uint32_t{end[-1]};
  if (stored != check) return Out::Fail("zlib: incorrect data check");
  if (produced > maxInflatedBytes)
    return Out::Fail("zlib: inflated data longer than " + std::to_string(maxInflatedBytes) + " bytes");
  out.resize(produced);
  return out;
}

}  // namespace Corvane
