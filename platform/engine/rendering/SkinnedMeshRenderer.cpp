/*
 * Holds a skinned renderer's mesh and bones, and turns bone names into transforms only when a bone
 * getter is first called. ReadProperties just stores the names as pending; GetBones and
 * GetRootBone both resolve whatever is pending. Each setter drops its own pending names, which
 * would otherwise overwrite the bones just set.
 */
#include "platform/engine/rendering/SkinnedMeshRenderer.h"

#include <spdlog/spdlog.h>

#include "platform/engine/AssetLookup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/NameList.h"

namespace engine {
namespace {

// Searches depth first, the root itself included, so of several objects with one name the first
// met in child order wins.
Transform* FindByName(Transform& root, std::string_view name) {
  if (root.GetGameObject()->GetName() == name) return &root;
  for (Transform* child : root.Children())
    if (Transform* found = FindByName(*child, name)) return found;
  return nullptr;
}

}  // namespace

std::vector<Transform*> SkinnedMeshRenderer::GetBones() const {
  ResolveNamedBones();
  std::vector<Transform*> bones;
  bones.reserve(bones_.size());
  // Destroyed or unfound bones stay in the list as null, keeping the other indices right.
  for (const Ref<Transform>& bone : bones_) bones.push_back(bone.Get());
  return bones;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
  pendingBones_.clear();
  bones_.assign(bones.begin(), bones.end());
}

Transform* SkinnedMeshRenderer::GetRootBone() const {
  ResolveNamedBones();
  return rootBone_.Get();
}

void SkinnedMeshRenderer::SetRootBone(Transform* bone) {
  pendingRootBone_.clear();
  rootBone_ = bone;
}

void SkinnedMeshRenderer::ReadProperties(const PropertyMap& properties) {
  Renderer::ReadProperties(properties);
  if (const std::string name = properties.GetString("mesh"); !name.empty()) {
    // An unknown name replaces the present mesh with null.
    mesh_ = AssetLookup::Find<Mesh>(name);
    if (!mesh_) spdlog::error("skinned mesh renderer on \"{}\": no mesh \"{}\"", GetGameObject()->GetName(), name);
  }
  // The pending value is the fallback, so data without the property keeps names still waiting.
  pendingBones_ = properties.GetString("bones", pendingBones_);
  pendingRootBone_ = properties.GetString("rootBone", pendingRootBone_);
}

// Const because getters call it, hence the mutable fields. Pending names are cleared even when a
// search fails, so an error is logged once and the name is not looked up again.
void SkinnedMeshRenderer::ResolveNamedBones() const {
  if (pendingBones_.empty() && pendingRootBone_.empty()) return;
  Transform& top = *GetTransform()->Root();
  const auto find = [&](std::string_view name) {
    Transform* bone = FindByName(top, name);
    if (!bone) spdlog::error("skinned mesh renderer on \"{}\": no bone \"{}\"", GetGameObject()->GetName(), name);
    return bone;
  };
  if (!pendingBones_.empty()) {
    bones_.clear();
    for (std::string_view name : name_list::Split(pendingBones_)) bones_.emplace_back(find(name));
    pendingBones_.clear();
  }
  if (!pendingRootBone_.empty()) {
    rootBone_ = find(pendingRootBone_);
    pendingRootBone_.clear();
  }
}

}  // namespace engine
