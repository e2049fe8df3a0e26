/*
 * Fills the registries through which data names components, assets and shaders. Component names
 * are given here as strings, while asset kinds are registered by type alone. The two Standard
 * shaders share the property list built by LitProperties and differ in its final entry.
 */
#include "platform/engine/rendering/RenderingTypes.h"

#include "platform/engine/AssetTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/rendering/Font.h"
#include "platform/engine/rendering/Light.h"
#include "platform/engine/rendering/ParticleSystem.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"
#include "platform/engine/rendering/TrailRenderer.h"
#include "platform/engine/rendering/VideoPlayer.h"

namespace engine {
namespace {

using Type = ShaderPropertyType;

// The properties of the lit shaders the client creates materials on.
std::vector<ShaderProperty> LitProperties(bool specular) {
  // Each default is four numbers whatever the type: colours use all of them, floats only the
  // first, so _Glossiness starts at 0.5 and _BumpScale at 1. Textures have no default.
  std::vector<ShaderProperty> properties = {{"_Color", Type::Color, {1, 1, 1, 1}},
                                            {"_MainTex", Type::Texture, {}},
                                            {"_Glossiness", Type::Float, {0.5f, 0, 0, 0}},
                                            {"_BumpScale", Type::Float, {1, 0, 0, 0}},
                                            {"_BumpMap", Type::Texture, {}},
                                            {"_EmissionColor", Type::Color, {0, 0, 0, 1}}};
  // Exactly one of _SpecColor and _Metallic is declared, so FindProperty gives null for the other.
  if (specular) {
    properties.push_back({"_SpecColor", Type::Color, {0.2f, 0.2f, 0.2f, 1}});
  } else {
    properties.push_back({"_Metallic", Type::Float, {}});
  }
  return properties;
}

}  // namespace

void RegisterRenderingTypes() {
  ComponentTypes::Register<MeshRenderer>("MeshRenderer");
  ComponentTypes::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  ComponentTypes::Register<ParticleSystem>("ParticleSystem");
  ComponentTypes::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
  ComponentTypes::Register<Light>("Light");
  ComponentTypes::Register<TrailRenderer>("TrailRenderer");
  ComponentTypes::Register<VideoPlayer>("VideoPlayer");
  AssetTypes::Register<Shader>();
  AssetTypes::Register<Material>();
  AssetTypes::Register<Texture2D>();
  AssetTypes::Register<Mesh>();
  AssetTypes::Register<Font>();
  // Register replaces a shader of the same name, so a second call would make new objects while
  // pointers obtained earlier keep the old ones. Both lit shaders take the default geometry queue,
  // 2000.
  Shader::Register(std::make_shared<Shader>("Standard", LitProperties(false)));
  Shader::Register(std::make_shared<Shader>("Standard (Specular setup)", LitProperties(true)));
  // Declares only a colour and a texture, and its queue of 3000 is passed explicitly because the
  // default is the geometry one.
  Shader::Register(std::make_shared<Shader>(
      "Transparent/Diffuse",
      std::vector<ShaderProperty>{{"_Color", Type::Color, {1, 1, 1, 1}}, {"_MainTex", Type::Texture, {}}},
      Shader::kTransparentQueue));
}

}  // namespace engine
