/*
 * Pools temporary render textures and records blits instead of drawing them. RenderCamera takes a
 * temporary as the camera's picture and hands it down the chain of image effects; blits made on
 * the way join one list that grows until TakeBlits empties it. The pool and that list are
 * function-local statics, so they belong to the process and not to an engine.
 */
#include "platform/engine/rendering/RenderTexture.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace engine {
namespace {

struct Pooled {
  std::unique_ptr<RenderTexture> texture;
  bool inUse = false;
};

std::vector<Pooled>& Pool() {
  static std::vector<Pooled> pool;
  return pool;
}

std::vector<BlitRecord>& Blits() {
  static std::vector<BlitRecord> blits;
  return blits;
}

}  // namespace

RenderTexture::RenderTexture(std::string name, int width, int height, int depth)
    : Texture(std::move(name), std::max(width, 1), std::max(height, 1)), depth_(depth) {}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth) {
  // Raised to 1 as the constructor does, or a 0 x 0 request would never match the 1 x 1 texture
  // pooled for it.
  width = std::max(width, 1);
  height = std::max(height, 1);
  for (Pooled& p : Pool()) {
    if (!p.inUse && p.texture->Width() == width && p.texture->Height() == height &&
        p.texture->Depth() == depth) {
      p.inUse = true;
      // The last user may have changed the filter, so a reused texture goes back to the default of
      // a new one.
      p.texture->filterMode = FilterMode::Bilinear;
      return p.texture.get();
    }
  }
  // The pool owns textures through unique_ptr, so pointers already handed out stay valid when the
  // vector grows.
  Pool().push_back({std::make_unique<RenderTexture>("TempBuffer", width, height, depth), true});
  return Pool().back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  for (Pooled& p : Pool())
    if (p.texture.get() == texture) p.inUse = false;
}

int RenderTexture::TemporaryCount() noexcept {
  return static_cast<int>(
      std::count_if(Pool().begin(), Pool().end(), [](const Pooled& p) { return p.inUse; }));
}

void Graphics::Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) {
  BlitRecord record{source,
                    destination,
                    destination ? destination->Width() : Screen::Width(),
                    destination ? destination->Height() : Screen::Height(),
                    nullptr,
                    pass};
  // The copy keeps the record unchanged when the caller edits the material later.
  if (material != nullptr) record.material = std::make_shared<Material>(material->GetName(), *material);
  Blits().push_back(std::move(record));
}

std::vector<BlitRecord> Graphics::TakeBlits() {
  std::vector<BlitRecord> taken;
  taken.swap(Blits());
  return taken;
}

void RenderCamera(const Camera& camera) {
  if (!camera.IsActiveAndEnabled()) return;
  std::vector<ImageEffect*> effects;
  for (const auto& component : camera.GetGameObject()->Components()) {
    auto* effect = dynamic_cast<ImageEffect*>(component.get());
    const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
    if (effect != nullptr && behaviour != nullptr && behaviour->IsActiveAndEnabled())
      effects.push_back(effect);
  }
  RenderTexture* image = RenderTexture::GetTemporary(Screen::Width(), Screen::Height(), 24);
  if (effects.empty()) Graphics::Blit(image, nullptr);
  for (std::size_t k = 0; k < effects.size(); ++k) {
    const bool last = k + 1 == effects.size();
    RenderTexture* into = last ? nullptr : RenderTexture::GetTemporary(Screen::Width(), Screen::Height(), 24);
    effects[k]->OnRenderImage(image, into);
    // Released before the next step, so a chain can alternate between two textures: A to B, B to
    // A, A to the screen.
    RenderTexture::ReleaseTemporary(image);
    image = into;
  }
  // Returns the picture when there were no effects; after a chain it is null and nothing matches.
  RenderTexture::ReleaseTemporary(image);
}

}  // namespace engine
