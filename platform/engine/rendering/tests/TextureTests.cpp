/*
 * Checks the texture's PNG form, its refusal of bad input and the packing of atlases. Files are
 * read and written here with libpng directly, so that the texture's codec is measured against
 * another reader and not just against itself. The gradient pictures give nearby pixels different
 * values, which makes a flipped row or a shifted copy show up as a mismatch.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

// A texture whose every pixel tells where it is: (x, y, x + y, 255 - x).
std::shared_ptr<Texture2D> Gradient(std::string name, int width, int height) {
  // The casts wrap at 256, so in wide pictures the pattern repeats: x = 300 is stored as 44.
  auto t = std::make_shared<Texture2D>(std::move(name), width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      t->SetPixel32(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x + y),
                           static_cast<std::uint8_t>(255 - x)});
  return t;
}

// The file's pixels as libpng reads them, top row first.
std::vector<std::uint8_t> ReadTopDown(const std::string& file, int& width, int& height) {
  png_image image{};
  // libpng refuses an image whose version field is not set, so this comes before the first call.
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size())) << image.message;
  // Set after the header is read, which fills in the file's own format, and before the size is
  // computed, as PNG_IMAGE_SIZE depends on it. The pixels then arrive as four bytes each, whatever
  // the file holds.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgba;
}

std::string WritePng(int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image), 7);
  png_alloc_size_t size = 0;
  // With a null buffer libpng writes nothing and reports the size needed; the second call fills a
  // string of that size.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::string file(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, rgba.data(), 0, nullptr));
  return file;
}

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderingTypes(); }
  testing_support::ScratchFolder root{"texture"};
  Engine engine;
};

TEST_F(TextureTest, PngFilesHoldThePixelsTopRowFirstAndReadBackTheSame) {
  auto texture = Gradient("atlas", 5, 3);
  const std::filesystem::path path = root / "atlas.png";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read below.
  std::ofstream(path, std::ios::binary) << texture->EncodeToPNG();
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string file = bytes.str();

  int width = 0, height = 0;
  const auto rgba = ReadTopDown(file, width, height);
  ASSERT_EQ(width, 5);
  ASSERT_EQ(height, 3);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      // With a height of 3, file row 0 is compared with y = 2 and file row 2 with y = 0.
      const Color32 expected = texture->GetPixel32(x, height - 1 - row);  // the file's first row is the top
      const std::uint8_t* p = &rgba[static_cast<std::size_t>((row * width + x) * 4)];
      EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), expected) << x << "," << row;
    }
  }

  // Starts at another size on purpose, since loading must replace the size along with the pixels.
  Texture2D back("back", 1, 1);
  ASSERT_TRUE(back.LoadImage(file));
  EXPECT_EQ(back.Width(), 5);
  EXPECT_EQ(back.GetPixels32(), texture->GetPixels32());
  ASSERT_TRUE(AssetBundleWriter().Add(*texture).WriteFile(root / "t.assetbundle"));
  auto bundle = AssetBundle::LoadFromFile(root / "t.assetbundle");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("atlas")->GetPixels32(), texture->GetPixels32());
}

TEST_F(TextureTest, WhatIsNotAPngFileItCanTakeLeavesTheTextureAsItWas) {
  const std::string good = Gradient("g", 4, 4)->EncodeToPNG();
  // Empty input, plain text, a PNG cut off halfway, and a valid PNG one pixel wider than the
  // limit. The last is built by the helper because a Texture2D of that width cannot be
  // constructed.
  const std::string cases[] = {"", "not a png", good.substr(0, good.size() / 2), WritePng(Texture2D::kMaxSize + 1, 1)};
  for (const std::string& bytes : cases) {
    Texture2D t("t", 2, 2);
    t.SetPixel32(0, 0, {1, 2, 3, 4});
    EXPECT_FALSE(t.LoadImage(bytes)) << bytes.size();
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{1, 2, 3, 4}));
  }
  // AddRaw stores the bytes as given, so the failure comes from decoding when the bundle is
  // opened.
  ASSERT_TRUE(AssetBundleWriter().AddRaw("x", std::string(Texture2D::kBundleType), "not a png").WriteFile(root / "b.assetbundle"));
  std::string error;
  EXPECT_EQ(AssetBundle::LoadFromFile(root / "b.assetbundle", &error), nullptr);
  EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;

  EXPECT_THROW(Texture2D("zero", 0, 4), std::invalid_argument);
  Texture2D t("t", 2, 2);
  EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(3)));
  // In a 2 x 2 texture, x = -5 becomes 0 and y = 9 becomes 1.
  EXPECT_EQ(t.GetPixel32(-5, 9), t.GetPixel32(0, 1));  // clamped
}

TEST_F(TextureTest, PackTexturesLaysOutAnAtlasAndScalesDownWhatDoesNotFit) {
  auto a = Gradient("a", 64, 64), b = Gradient("b", 64, 64), c = Gradient("c", 32, 32);
  Texture2D atlas("atlas", 1, 1);
  const auto rects = atlas.PackTextures({a, nullptr, b, c}, 0, 1024);
  ASSERT_EQ(rects.size(), 4u);
  // The pictures cover 4096 + 4096 + 1024 = 9216 pixels, too many for 128 x 64. Both 256 x 64 and
  // 128 x 128 have the next area, 16384, and the square one wins.
  EXPECT_EQ(atlas.Width(), 128);  // the squarer of the smallest layouts
  EXPECT_EQ(atlas.Height(), 128);
  EXPECT_EQ(rects[0], (Rect{0, 0, 0.5f, 0.5f}));
  EXPECT_EQ(rects[1], Rect{});
  EXPECT_EQ(rects[2], (Rect{0.5f, 0, 0.5f, 0.5f}));
  // The two 64-pixel squares fill the first shelf, so the smaller one starts the next at y = 64,
  // which is 0.5 of 128, and its 32 pixels are 0.25.
  EXPECT_EQ(rects[3], (Rect{0, 0.5f, 0.25f, 0.25f}));
  EXPECT_EQ(atlas.GetPixel32(64 + 10, 20), b->GetPixel32(10, 20));
  EXPECT_EQ(atlas.GetPixel32(5, 64 + 7), c->GetPixel32(5, 7));
  EXPECT_EQ(atlas.GetPixel32(100, 100), Color32{});

  // Two 1024 squares in 1024: both halve.
  auto big1 = Gradient("big1", 1024, 1024), big2 = Gradient("big2", 1024, 1024);
  // At full size the pair needs 2048 pixels along one edge. Halved to 512 each, they fit one above
  // the other in 512 x 1024.
  const auto halved = atlas.PackTextures({big1, big2}, 0, 1024);
  EXPECT_EQ(atlas.Width(), 512);
  EXPECT_EQ(atlas.Height(), 1024);
  EXPECT_EQ(halved[1], (Rect{0, 0.5f, 1, 0.5f}));
  // The second picture starts at y = 512, and at half size its pixel (3, 100) comes from (6, 200)
  // of the original.
  EXPECT_EQ(atlas.GetPixel32(3, 512 + 100), big2->GetPixel32(6, 200));  // nearest pixel

  // Padding keeps the textures apart.
  const auto padded = atlas.PackTextures({Gradient("p", 8, 8), Gradient("q", 8, 8)}, 2, 64);
  // Rectangles are in texture coordinates, so the gap is multiplied by the atlas size to get
  // pixels. A gap along one axis is enough, as the two may lie side by side or one above the
  // other.
  const float gapX = (padded[1].x - padded[0].x - padded[0].width) * static_cast<float>(atlas.Width());
  const float gapY = (padded[1].y - padded[0].y - padded[0].height) * static_cast<float>(atlas.Height());
  EXPECT_TRUE(gapX >= 2 || gapY >= 2) << gapX << " " << gapY;
}

}  // namespace
}  // namespace engine
