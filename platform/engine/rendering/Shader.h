#pragma once
// Shaders: the properties a material of that shader has, with their defaults, and its render
// queue. Headless, so a shader is that declaration only. Known shaders are registered once by name
// (the built-in ones by RegisterRenderingTypes, the client's own at start-up); Find also takes the
// shader assets (kind "shader", named by the shader's name) of the bundles open in the current
// engine. Immutable once made; main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Vector4.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Texture };

struct ShaderProperty {
  std::string name{};
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue{};  // Color and Vector: the value; Float: x; Texture: unused (none)
};

class Shader final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "shader";
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  explicit Shader(std::string name, std::vector<ShaderProperty> properties = {}, int renderQueue = kGeometryQueue);

  [[nodiscard]] const std::vector<ShaderProperty>& Properties() const noexcept { return properties_; }
  // Null when the shader declares no property of that name.
  [[nodiscard]] const ShaderProperty* FindProperty(std::string_view name) const noexcept;
  [[nodiscard]] int RenderQueue() const noexcept { return renderQueue_; }

  // The registered shader of that name, else a shader asset of that name in an open bundle;
  // null (not logged) when there is none.
  [[nodiscard]] static std::shared_ptr<Shader> Find(std::string_view name);
  // Makes a shader known by its name, replacing one of the same name.
  static void Register(std::shared_ptr<Shader> shader);

  // Bundle form (JSON: render queue, properties with type and default). Decode throws
  // std::exception on malformed data or a property declared twice.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<Shader> Decode(std::string name, std::string_view data);

 private:
  std::vector<ShaderProperty> properties_;
  int renderQueue_;
};

}  // namespace engine
