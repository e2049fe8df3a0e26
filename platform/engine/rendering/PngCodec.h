#pragma once
// Rendering-internal: PNG files through libpng. Pixels are RGBA, 8 bits a channel, rows from the
// bottom up (texture order); files hold them top row first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::png_codec {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width x height x 4
};

// Empty when libpng refuses (the reason in `error`).
[[nodiscard]] std::string Encode(int width, int height, const std::uint8_t* rgba, std::string* error);
// Nullopt and `error` when the bytes are not a PNG file or it is larger than maxEdge a side.
[[nodiscard]] std::optional<Image> Decode(std::string_view file, int maxEdge, std::string* error);

}  // namespace engine::png_codec
