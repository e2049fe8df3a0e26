#pragma once
// Renderers: what draws an object, with its materials. Headless, so a renderer is state: enabled,
// its materials, its reflection-probe use. The shared materials are the ones it was given, often
// used by other renderers too; GetMaterial / GetMaterials give this renderer its own copies (made
// on first use, named "<material> (Instance)", then kept as its shared materials), as engines do.
// Main thread only.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/rendering/Material.h"

namespace engine {

enum class ReflectionProbeUsage { Off, BlendProbes };

class Renderer : public Component {
 public:
  [[nodiscard]] bool IsEnabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

  [[nodiscard]] const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const noexcept { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first material, or null.
  [[nodiscard]] std::shared_ptr<Material> GetSharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  // Replaces the first material (makes it the only one of a renderer without materials).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its first material; null without materials.
  [[nodiscard]] std::shared_ptr<Material> GetMaterial();
  // Its own copy of every material.
  [[nodiscard]] const std::vector<std::shared_ptr<Material>>& GetMaterials();

  [[nodiscard]] ReflectionProbeUsage GetReflectionProbeUsage() const noexcept { return reflectionProbes_; }
  void SetReflectionProbeUsage(ReflectionProbeUsage usage) noexcept { reflectionProbes_ = usage; }

  // "enabled"; "materials": comma-separated material names (AssetLookup), missing ones logged and
  // left out.
  void ReadProperties(const PropertyMap& properties) override;

 protected:
  Renderer() = default;

 private:
  [[nodiscard]] std::shared_ptr<Material>& Own(std::size_t slot);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // by slot: the material is this renderer's own copy
  bool enabled_ = true;
  ReflectionProbeUsage reflectionProbes_ = ReflectionProbeUsage::BlendProbes;
};

class MeshRenderer : public Renderer {};

// The renderer of a particle system, with the material of its trails beside its own.
class ParticleSystemRenderer : public Renderer {
 public:
  [[nodiscard]] const std::shared_ptr<Material>& GetTrailMaterial() const noexcept { return trailMaterial_; }
  void SetTrailMaterial(std::shared_ptr<Material> material) { trailMaterial_ = std::move(material); }
  // As Renderer, and "trailMaterial": a material name.
  void ReadProperties(const PropertyMap& properties) override;

 private:
  std::shared_ptr<Material> trailMaterial_;
};

}  // namespace engine
