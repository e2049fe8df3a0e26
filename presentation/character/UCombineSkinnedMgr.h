#pragma once
// Merges the skinned parts of a character into one skinned mesh on its skeleton, bound to the
// skeleton's bones by name, optionally with the parts' textures packed into one atlas so that the
// character draws with one material. Stateless; main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"
#include "platform/engine/rendering/Texture.h"

namespace Presentation {

class UCombineSkinnedMgr {
 public:
  static constexpr int COMBINE_TEXTURE_MAX = 1024;
  static constexpr const char* COMBINE_DIFFUSE_TEXTURE = "_MainTex";
  static constexpr const char* COMBINE_NORMAL_TEXTURE = "_BumpMap";
  static constexpr const char* kAtlasShader = "Standard (Specular setup)";

  // Replaces the skeleton's skinned mesh renderer by one drawing every submesh of `meshes` (null
  // entries skipped) on the skeleton's bones of the same names. With `combine` the parts' colour
  // and normal textures are packed into two atlases and every submesh is merged into one, drawn by
  // one material; that needs one material per submesh, and without it the plain combination is
  // made instead (logged). The parts' meshes are left as they were.
  void CombineObject(engine::GameObject* skeleton, const std::vector<engine::SkinnedMeshRenderer*>& meshes,
                     bool combine) const;

  // Writes `tex` as PNG to <data path>/Texture/<seconds since start-up><name>.png, making the folder.
  // A name with a path separator or ".." is refused; failures are logged. True when written.
  bool WriteIntoPic(const engine::Texture2D* tex, const std::string& name) const;

  // A new readable RGBA texture of the same size without mipmaps, with the texture's pixels (a
  // texture that is not readable gives a blank one of its size).
  [[nodiscard]] std::shared_ptr<engine::Texture2D> TextureToTexture2D(const engine::Texture* texture) const;
};

}  // namespace Presentation
