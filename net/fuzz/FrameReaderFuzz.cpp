// Frame reassembly of arbitrary bytes in arbitrary pieces, in both framings (the lobby and battle
// one and the script socket's): the first byte picks the framing and the piece size. The frames
// found and the verdict must not depend on how the stream was cut, and every frame keeps to the
// framing's bounds.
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
  // Small bounds, so that bad lengths are common; the script framing keeps its 2-byte minimum.
  Corvane::FrameFormat format{.maxBody = 64};
  if (data[0] & 0x80) {
    format = Corvane::kScriptSocketFrames;
    format.maxBody = 64;
  }
  const std::size_t piece = 1 + data[0] % 16;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  Corvane::FrameReader whole(format);
  std::vector<Corvane::Bytes> expected;
  const auto wholeStatus = whole.Feed(stream, expected);

  Corvane::FrameReader split(format);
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
    if (body.size() < format.minBody || body.size() > format.maxBody) {
      std::abort();
    }
  }
  return 0;
}
