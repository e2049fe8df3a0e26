// Frame reassembly of arbitrary bytes in arbitrary pieces: the first byte picks the piece size. The
// frames found and the verdict must not depend on how the stream was cut, and no frame exceeds the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "net/FrameReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  constexpr std::size_t kLimit = 64;
  const std::size_t piece = 1 + data[0] % 16;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  Corvane::FrameReader whole(kLimit);
  std::vector<Corvane::Bytes> expected;
  const auto wholeStatus = whole.Feed(stream, expected);

  Corvane::FrameReader split(kLimit);
  std::vector<Corvane::Bytes> bodies;
  auto status = Corvane::FrameReader::Status::Ok;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    status = split.Feed(stream.subspan(at, std::min(piece, stream.size() - at)), bodies);
  }
  // After a bad header the two readers may have buffered different amounts; nothing else may differ.
  const bool ok = status == Corvane::FrameReader::Status::Ok;
  if (status != wholeStatus || bodies != expected || (ok && split.Buffered() != whole.Buffered())) {
    std::abort();
  }
  for (const auto& body : bodies) {
    if (body.size() > kLimit) {
      std::abort();
    }
  }
  return 0;
}
