/*
 * Keeps a renderer's materials beside one flag per slot that tells whether the material there is
 * its private copy. Setting materials clears the flags, and GetMaterial or GetMaterials then
 * replaces shared ones with copies through Own. Both vectors must stay the same length, as Own
 * indexes them with the same slot.
 */
#include "platform/engine/rendering/Renderer.h"

#include <spdlog/spdlog.h>

#include "platform/engine/AssetLookup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/NameList.h"

namespace engine {
namespace {

std::shared_ptr<Material> NamedMaterial(const Component& owner, std::string_view name) {
  auto material = AssetLookup::Find<Material>(name);
  if (!material) spdlog::error("renderer on \"{}\": no material \"{}\"", owner.GetGameObject()->GetName(), name);
  return material;
}

}  // namespace

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    owned_[0] = false;
  }
}

// Copies a shared material at most once per assignment: "Stone" becomes "Stone (Instance)" and
// later calls return that same object. A null slot stays null and unflagged. The slot must exist,
// since it is not checked.
std::shared_ptr<Material>& Renderer::Own(std::size_t slot) {
  std::shared_ptr<Material>& material = materials_[slot];
  if (material && !owned_[slot]) {
    material = std::make_shared<Material>(material->GetName() + " (Instance)", *material);
    owned_[slot] = true;
  }
  return material;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return materials_.empty() ? nullptr : Own(0); }

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
  for (std::size_t slot = 0; slot < materials_.size(); ++slot) static_cast<void>(Own(slot));
  return materials_;
}

void Renderer::ReadProperties(const PropertyMap& properties) {
  enabled_ = properties.GetBool("enabled", enabled_);
  // Without the property the present materials stay; with it the list is replaced, and ends up
  // empty if no name is found.
  if (!properties.Has("materials")) return;
  const std::string names = properties.GetString("materials");
  std::vector<std::shared_ptr<Material>> materials;
  for (std::string_view name : name_list::Split(names))
    if (auto material = NamedMaterial(*this, name)) materials.push_back(std::move(material));
  SetSharedMaterials(std::move(materials));
}

void ParticleSystemRenderer::ReadProperties(const PropertyMap& properties) {
  Renderer::ReadProperties(properties);
  // An empty name keeps the present trail material, while an unknown one is logged and sets it to
  // null.
  if (const std::string name = properties.GetString("trailMaterial"); !name.empty()) trailMaterial_ = NamedMaterial(*this, name);
}

}  // namespace engine
