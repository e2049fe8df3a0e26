#pragma once
// A renderer that draws a mesh bent by a skeleton: its mesh, its bones (transforms, in the order
// the mesh's bone weights and bind poses index them) and its root bone. Headless, so nothing is
// skinned. Bones are held weakly: a destroyed bone reads as null. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/rendering/Mesh.h"
#include "platform/engine/rendering/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  [[nodiscard]] const std::shared_ptr<Mesh>& GetSharedMesh() const noexcept { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  [[nodiscard]] std::vector<Transform*> GetBones() const;
  void SetBones(const std::vector<Transform*>& bones);
  [[nodiscard]] Transform* GetRootBone() const;
  void SetRootBone(Transform* bone);

  // As Renderer, and "mesh": a mesh name (AssetLookup); "bones": comma-separated bone names and
  // "rootBone": a bone name, found when first read among the descendants of the renderer's topmost
  // ancestor (a template is whole by then); a name not found there is logged and stands as null.
  void ReadProperties(const PropertyMap& properties) override;

 private:
  // Finds the bones a template named, once.
  void ResolveNamedBones() const;

  std::shared_ptr<Mesh> mesh_;
  mutable std::vector<Ref<Transform>> bones_;
  mutable Ref<Transform> rootBone_;
  mutable std::string pendingBones_, pendingRootBone_;
};

}  // namespace engine
