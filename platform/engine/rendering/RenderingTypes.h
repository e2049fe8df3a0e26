#pragma once
// Registers the rendering kinds by name, so templates and bundles can name them, and the built-in
// shaders: the components "MeshRenderer", "SkinnedMeshRenderer", "ParticleSystem",
// "ParticleSystemRenderer", "Light", "TrailRenderer",
// "VideoPlayer" (ComponentTypes); the bundle asset kinds "shader", "material",
// "texture2d", "mesh", "font" (AssetTypes); the shaders "Standard", "Standard (Specular setup)" and
// "Transparent/Diffuse" (Shader::Register). Call once at start-up, before such data is read.
namespace engine {

void RegisterRenderingTypes();

}  // namespace engine
