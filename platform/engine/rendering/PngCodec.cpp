/*
 * Converts between PNG files and 8-bit RGBA pixels through libpng's simplified interface. Pixels
 * are stored bottom row first, so both directions pass a negative stride.
 */
#include "platform/engine/rendering/PngCodec.h"

#include <png.h>

namespace engine::png_codec {

std::string Encode(int width, int height, const std::uint8_t* rgba, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A negative row stride starts at the last row: the file's top row is the texture's top.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  // With no buffer, this call only reports the size needed; the second one writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, stride, nullptr)) {
    if (error) *error = image.message;
    return {};
  }
  std::string file(size, '\0');
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, rgba, stride, nullptr)) {
    if (error) *error = image.message;
    return {};
  }
  // Trims the buffer to the bytes written.
  file.resize(size);
  return file;
}

std::optional<Image> Decode(std::string_view file, int maxEdge, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    if (error) *error = image.message;
    return std::nullopt;
  }
  // Checked before the pixel buffer is allocated, so a huge declared size costs no memory.
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxEdge) ||
      image.height > static_cast<png_uint_32>(maxEdge)) {
    // Needed on this path because png_image_finish_read, which otherwise releases the reader, is
    // not reached.
    png_image_free(&image);
    if (error) *error = "image of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels";
    return std::nullopt;
  }
  // Set after the header is read, which fills in the file's own format. A 3 x 2 image then takes
  // 12 bytes a row, 24 in all.
  image.format = PNG_FORMAT_RGBA;
  Image out{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), stride, nullptr)) {
    if (error) *error = image.message;
    return std::nullopt;
  }
  return out;
}

}  // namespace engine::png_codec
