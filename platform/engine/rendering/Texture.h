#pragma once
// Textures. Texture is what a material property holds; Texture2D is a readable texture with RGBA
// pixels of 8 bits a channel, the asset kind "texture2d" of built-in resources and bundles (its
// data is a PNG file). Pixels are kept in rows from the bottom row up (as texture coordinates run,
// v = 0 at the bottom); PNG files hold them top row first, and the codec turns them over.
// Textures are shared and mutable, as engines keep them. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/GUI.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend constexpr bool operator==(Color32, Color32) noexcept = default;
};

class Texture : public Asset {
 public:
  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }

 protected:
  Texture(std::string name, int width, int height) : Asset(std::move(name)), width_(width), height_(height) {}
  int width_;
  int height_;
};

class Texture2D final : public Texture {
 public:
  static constexpr std::string_view kBundleType = "texture2d";
  static constexpr int kMaxSize = 16384;  // per edge, also for decoded files

  // 1..kMaxSize pixels a side (std::invalid_argument otherwise); every pixel starts as (0, 0, 0, 0).
  Texture2D(std::string name, int width, int height, bool mipChain = true);

  // Whether it keeps a mipmap chain (state only: nothing is sampled).
  [[nodiscard]] bool HasMipmaps() const noexcept { return mipChain_; }
  // Coordinates are clamped to the texture.
  [[nodiscard]] Color32 GetPixel32(int x, int y) const noexcept;
  void SetPixel32(int x, int y, Color32 color) noexcept;
  // Width x height pixels, rows from the bottom.
  [[nodiscard]] const std::vector<Color32>& GetPixels32() const noexcept { return pixels_; }
  // False (logged) when the count is not width x height; the texture is then unchanged.
  bool SetPixels32(std::vector<Color32> pixels);

  // PNG file bytes of the pixels (RGBA, 8 bits a channel).
  [[nodiscard]] std::string EncodeToPNG() const;
  // Replaces size and pixels by those of a PNG file; false (logged, texture unchanged) when the
  // bytes are not a PNG file of at most kMaxSize a side.
  bool LoadImage(std::string_view png);

  // Packs the textures into this one as an atlas of at most maximumAtlasSize a side, in shelves,
  // tallest first, `padding` pixels apart: the smallest atlas of power-of-two sides that fits (of
  // equal ones the squarest); textures that do not fit at their size are all scaled down by halves
  // until they do (nearest pixel). Answers each texture's
  // rectangle in the atlas in texture coordinates (0..1), in the given order; an empty rectangle
  // for a null entry. Resizes this texture to the atlas; the rest of it is (0, 0, 0, 0).
  std::vector<Rect> PackTextures(const std::vector<std::shared_ptr<Texture2D>>& textures, int padding,
                                 int maximumAtlasSize = 2048);

  // Bundle form: the PNG file. Decode throws std::exception when it is not one.
  [[nodiscard]] std::string Encode() const { return EncodeToPNG(); }
  [[nodiscard]] static std::shared_ptr<Texture2D> Decode(std::string name, std::string_view data);

 private:
  void Reshape(int width, int height, std::vector<Color32> pixels);
  bool mipChain_;
  std::vector<Color32> pixels_;
};

}  // namespace engine
