/*
 * Keeps a texture's pixels in memory, moves them to and from PNG, and packs several textures into
 * one atlas. Pixels form one array, row after row, whose length must equal width times height,
 * because the accessors index it from those sizes alone. PackTextures tries power-of-two widths
 * with Shelve, halves all the textures until some layout fits, and copies them into a new array.
 * Reshape then swaps size and pixels together, as it does for LoadImage.
 */
#include "platform/engine/rendering/Texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "platform/engine/rendering/PngCodec.h"

namespace engine {
namespace {

bool ValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= Texture2D::kMaxSize && height <= Texture2D::kMaxSize;
}

// Gives 8 for 5 and for 8, and 1 for anything below 2.
int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// A rectangle in pixels; while only sizes are being worked out, x and y stay 0.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
};

// Shelves of `width` pixels, tallest first; answers the height used, or -1 when a texture is wider.
int Shelve(const std::vector<int>& order, const std::vector<Placement>& sizes, int width, int padding,
           std::vector<Placement>& placed) {
  // With width 8, padding 1 and sizes 5 x 4, 3 x 3, 2 x 2: the first goes to (0, 0) and x becomes
  // 6; 6 + 3 exceeds 8, so a row starts at y = 5 with the second at (0, 5) and the third at (4,
  // 5). The height used is 5 + 3 = 8.
  int x = 0, y = 0, rowHeight = 0;
  for (int i : order) {
    const Placement& size = sizes[static_cast<std::size_t>(i)];
    if (size.width > width) return -1;
    // Padding goes only between neighbours, so a texture may end exactly at the edge. The test on
    // x avoids opening a new row when the current one is empty.
    if (x > 0 && x + size.width > width) {
      y += rowHeight + padding;
      x = 0;
      rowHeight = 0;
    }
    placed[static_cast<std::size_t>(i)] = {x, y, size.width, size.height};
    x += size.width + padding;
    rowHeight = std::max(rowHeight, size.height);
  }
  return y + rowHeight;
}

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, bool mipChain)
    : Texture(std::move(name), width, height), mipChain_(mipChain) {
  // Comes before the resize, where a negative size would turn into a huge count.
  if (!ValidSize(width, height))
    throw std::invalid_argument("texture \"" + GetName() + "\" of " + std::to_string(width) + " x " + std::to_string(height));
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Coordinates outside are moved to the nearest edge: in a texture 4 wide, x = -1 reads column 0
// and x = 9 reads column 3.
Color32 Texture2D::GetPixel32(int x, int y) const noexcept {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) noexcept {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
}

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
  // A wrong count is refused whole, leaving the old pixels in place.
  if (pixels.size() != pixels_.size()) {
    spdlog::error("texture \"{}\": {} pixels given for {} x {}", GetName(), pixels.size(), width_, height_);
    return false;
  }
  pixels_ = std::move(pixels);
  return true;
}

// The caller must pass exactly width times height pixels; nothing here checks it.
void Texture2D::Reshape(int width, int height, std::vector<Color32> pixels) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

std::string Texture2D::EncodeToPNG() const {
  // The pixel array is handed to the codec as plain bytes, so a colour must be exactly its four
  // channels.
  static_assert(sizeof(Color32) == 4);
  std::string error;
  std::string file = png_codec::Encode(width_, height_, reinterpret_cast<const std::uint8_t*>(pixels_.data()), &error);
  if (file.empty()) spdlog::error("texture \"{}\" cannot be encoded as PNG: {}", GetName(), error);
  return file;
}

bool Texture2D::LoadImage(std::string_view png) {
  std::string error;
  auto image = png_codec::Decode(png, kMaxSize, &error);
  // On failure the texture keeps its size and pixels; on success it takes the size of the picture.
  if (!image) {
    spdlog::error("texture \"{}\": not a PNG file it can take ({})", GetName(), error);
    return false;
  }
  std::vector<Color32> pixels(image->rgba.size() / 4);
  std::memcpy(pixels.data(), image->rgba.data(), image->rgba.size());
  Reshape(image->width, image->height, std::move(pixels));
  return true;
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::string name, std::string_view data) {
  std::string error;
  auto image = png_codec::Decode(data, kMaxSize, &error);
  // Throws where LoadImage logs, since there is no texture yet to leave unchanged.
  if (!image) throw std::runtime_error("texture \"" + name + "\" is not a PNG file: " + error);
  auto texture = std::make_shared<Texture2D>(std::move(name), image->width, image->height);
  std::memcpy(texture->pixels_.data(), image->rgba.data(), image->rgba.size());
  return texture;
}

std::vector<Rect> Texture2D::PackTextures(const std::vector<std::shared_ptr<Texture2D>>& textures, int padding,
                                          int maximumAtlasSize) {
  padding = std::max(padding, 0);
  maximumAtlasSize = std::clamp(maximumAtlasSize, 1, kMaxSize);
  // One rectangle per input, in input order, as fractions of the atlas; null inputs keep a default
  // one.
  std::vector<Rect> rects(textures.size());
  std::vector<int> order;
  for (std::size_t i = 0; i < textures.size(); ++i)
    if (textures[i]) order.push_back(static_cast<int>(i));
  if (order.empty()) return rects;
  // Tallest first wastes less height in a row, and the stable sort keeps input order among equal
  // heights.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return textures[static_cast<std::size_t>(a)]->height_ > textures[static_cast<std::size_t>(b)]->height_;
  });

  std::vector<Placement> sizes(textures.size()), placed(textures.size());
  int atlasWidth = 0, atlasHeight = 0;
  // A zero atlasWidth means no layout has fitted yet. Each round halves the sizes again, starting
  // from full size.
  for (int shrink = 0; atlasWidth == 0; ++shrink) {
    bool smallest = true;
    int widest = 1;
    for (int i : order) {
      const Texture2D& t = *textures[static_cast<std::size_t>(i)];
      const int divisor = 1 << shrink;
      // Rounds up so that nothing vanishes: a width of 5 becomes 3, then 2, then 1.
      sizes[static_cast<std::size_t>(i)] = {0, 0, std::max(1, (t.width_ + divisor - 1) / divisor),
                                            std::max(1, (t.height_ + divisor - 1) / divisor)};
      smallest = smallest && sizes[static_cast<std::size_t>(i)].width == 1 && sizes[static_cast<std::size_t>(i)].height == 1;
      widest = std::max(widest, sizes[static_cast<std::size_t>(i)].width);
    }
    // The smallest atlas that fits, of equal ones the squarest.
    for (int width = PowerOfTwoAtLeast(widest); width <= maximumAtlasSize; width *= 2) {
      std::vector<Placement> trial(textures.size());
      const int used = Shelve(order, sizes, width, padding, trial);
      // Shelve's -1 is raised to 1 only to compute a height; the next line discards that trial.
      const int height = PowerOfTwoAtLeast(std::max(used, 1));
      if (used < 0 || height > maximumAtlasSize) continue;
      const long area = static_cast<long>(width) * height, best = static_cast<long>(atlasWidth) * atlasHeight;
      // 32 x 128 and 64 x 64 have equal areas, so the second wins with its shorter long side. On a
      // full tie the narrower one, tried first, stays.
      if (atlasWidth == 0 || area < best || (area == best && std::max(width, height) < std::max(atlasWidth, atlasHeight))) {
        atlasWidth = width;
        atlasHeight = height;
        placed = std::move(trial);
      }
    }
    // Once all are 1 x 1, halving again changes nothing, so the search ends here with this texture
    // untouched.
    if (atlasWidth == 0 && smallest) {
      spdlog::error("texture \"{}\": {} textures do not fit an atlas of {} a side", GetName(), order.size(), maximumAtlasSize);
      return std::vector<Rect>(textures.size());
    }
  }

  // Kept apart from pixels_ because this texture may itself be among the sources, which are read
  // until the final Reshape.
  std::vector<Color32> atlas(static_cast<std::size_t>(atlasWidth) * static_cast<std::size_t>(atlasHeight));
  for (int i : order) {
    const Texture2D& source = *textures[static_cast<std::size_t>(i)];
    const Placement& p = placed[static_cast<std::size_t>(i)];
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        // Takes the nearest lower source pixel: 5 columns shrunk to 3 read columns 0, 1 and 3. At
        // full size the copy is exact.
        atlas[static_cast<std::size_t>(p.y + y) * static_cast<std::size_t>(atlasWidth) + static_cast<std::size_t>(p.x + x)] =
            source.GetPixel32(x * source.width_ / p.width, y * source.height_ / p.height);
      }
    }
    const auto w = static_cast<float>(atlasWidth), h = static_cast<float>(atlasHeight);
    rects[static_cast<std::size_t>(i)] = {static_cast<float>(p.x) / w, static_cast<float>(p.y) / h,
                                          static_cast<float>(p.width) / w, static_cast<float>(p.height) / h};
  }
  Reshape(atlasWidth, atlasHeight, std::move(atlas));
  return rects;
}

}  // namespace engine
