#pragma once
// Textures that cameras and blits draw into, and the blits between them. Headless, so nothing is
// drawn: a render texture is its size and filter, and every blit is recorded (with a copy of the
// material as it stood) so that what a frame would draw can be read back. Temporary render textures
// come from a pool: GetTemporary hands one out, ReleaseTemporary takes it back. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Texture.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };

class RenderTexture final : public Texture {
 public:
  // Sizes below 1 are taken as 1.
  RenderTexture(std::string name, int width, int height, int depth = 0);

  [[nodiscard]] int Depth() const noexcept { return depth_; }
  FilterMode filterMode = FilterMode::Bilinear;

  [[nodiscard]] static RenderTexture* GetTemporary(int width, int height, int depth = 0);
  // Null and textures that are not handed-out temporaries are ignored.
  static void ReleaseTemporary(RenderTexture* texture);
  // Temporaries handed out and not yet released.
  [[nodiscard]] static int TemporaryCount() noexcept;

 private:
  int depth_;
};

// One recorded blit: source into destination (null: the screen) through a material's pass.
struct BlitRecord {
  const Texture* source = nullptr;
  const RenderTexture* destination = nullptr;
  int width = 0, height = 0;           // of the destination
  std::shared_ptr<Material> material;  // a copy at the time of the blit; null without one
  int pass = -1;                       // -1: every pass
};

class Graphics {
 public:
  // The screen when destination is null.
  static void Blit(const Texture* source, RenderTexture* destination, const Material* material = nullptr,
                   int pass = -1);
  // The blits since the last call, in order.
  [[nodiscard]] static std::vector<BlitRecord> TakeBlits();
};

// A behaviour that processes its camera's picture: called with the camera's image and where the
// result goes (null: the screen) when the camera renders.
class ImageEffect {
 public:
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;

 protected:
  ~ImageEffect() = default;
};

class Camera;
// Renders a camera headless: its image (screen-sized) goes through the enabled image effects on the
// camera's object in component order, the last one's result to the screen; with none it is copied.
void RenderCamera(const Camera& camera);

}  // namespace engine
