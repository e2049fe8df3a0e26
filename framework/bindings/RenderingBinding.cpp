/*
 * Describes cameras and the renderer family to the Lua state, so that scripts can read and change
 * them like their own objects. BindRenderingKinds runs one helper for cameras and one for
 * renderers; the two don't depend on each other. Within the renderers the common class comes
 * first, and the mesh, skinned, particle and trail kinds build on it. Materials and meshes cross
 * the border as shared pointers, so a script and a renderer can hold the same asset together.
 */
#include "framework/bindings/RenderingBinding.h"

#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/rendering/Mesh.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"
#include "platform/engine/rendering/TrailRenderer.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaState;
using Materials = std::vector<std::shared_ptr<engine::Material>>;

// In CameraClearFlags the names SolidColor and Color both stand for 2, so scripts may use either
// and a comparison between them holds.
void BindCamera(LuaState& state) {
  using engine::Camera;
  ::lua::RegisterEnum(state, "CameraClearFlags",
                      {{"Skybox", 1}, {"SolidColor", 2}, {"Color", 2}, {"Depth", 3}, {"Nothing", 4}});
  ::lua::RegisterEnum(state, "DepthTextureMode", {{"None", 0}, {"Depth", 1}, {"DepthNormals", 2}});
  // main is a getter that asks the engine on each read, so a script that stores the result keeps
  // that camera even if the main one changes later. aspect ignores the camera it is read from,
  // because the engine's function is static: every camera gives the same value, and there is no
  // setter.
  Class<Camera>(state, "Camera")
      .Base<engine::Behaviour>()
      .StaticProperty("main", [] { return Camera::Main(); })
      .Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
      .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
      .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
      .Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
      .Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
      .Property("aspect", [](const Camera& /*camera*/) { return Camera::Aspect(); })
      .Property("clearFlags", &Camera::ClearFlags, &Camera::SetClearFlags)
      .Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
      .Property("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
      .Property("depthTextureMode", &Camera::GetDepthTextureMode, &Camera::SetDepthTextureMode)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint);
}

// Renderer has to be bound before the four kinds that name it as their base.
void BindRenderers(LuaState& state) {
  using engine::Renderer;
  ::lua::RegisterEnum(state, "ReflectionProbeUsage", {{"Off", 0}, {"BlendProbes", 1}});
  // Renderer derives from Component, which has no enabled property, so it binds its own. material
  // and materials can only be read; to assign, scripts use sharedMaterial or sharedMaterials. The
  // materials getter takes a renderer it may modify, unlike the one for sharedMaterials, so don't
  // treat the two reads as interchangeable.
  Class<Renderer>(state, "Renderer")
      .Base<engine::Component>()
      .Property("enabled", &Renderer::IsEnabled, &Renderer::SetEnabled)
      .Property("sharedMaterial", &Renderer::GetSharedMaterial, &Renderer::SetSharedMaterial)
      .Property("sharedMaterials", [](const Renderer& r) { return r.GetSharedMaterials(); },
                [](Renderer& r, Materials materials) { r.SetSharedMaterials(std::move(materials)); })
      .Property("material", &Renderer::GetMaterial)
      .Property("materials", [](Renderer& r) { return r.GetMaterials(); })
      .Property("reflectionProbeUsage", &Renderer::GetReflectionProbeUsage, &Renderer::SetReflectionProbeUsage);
  // Adds no members, but gives the type its own script name with all that Renderer offers.
  Class<engine::MeshRenderer>(state, "MeshRenderer").Base<Renderer>();
  using engine::SkinnedMeshRenderer;
  // The mesh is shared with the renderer, while bones and rootBone are plain Transform pointers
  // that give the renderer no ownership.
  Class<SkinnedMeshRenderer>(state, "SkinnedMeshRenderer")
      .Base<Renderer>()
      .Property("sharedMesh", [](const SkinnedMeshRenderer& r) { return r.GetSharedMesh(); },
                [](SkinnedMeshRenderer& r, std::shared_ptr<engine::Mesh> mesh) { r.SetSharedMesh(std::move(mesh)); })
      .Property("bones", &SkinnedMeshRenderer::GetBones,
                [](SkinnedMeshRenderer& r, const std::vector<engine::Transform*>& bones) { r.SetBones(bones); })
      .Property("rootBone", &SkinnedMeshRenderer::GetRootBone, &SkinnedMeshRenderer::SetRootBone);
  using engine::ParticleSystemRenderer;
  // trailMaterial is kept apart from the material lists inherited from Renderer.
  Class<ParticleSystemRenderer>(state, "ParticleSystemRenderer")
      .Base<Renderer>()
      .Property("trailMaterial", [](const ParticleSystemRenderer& r) { return r.GetTrailMaterial(); },
                [](ParticleSystemRenderer& r, std::shared_ptr<engine::Material> m) { r.SetTrailMaterial(std::move(m)); });
  using engine::TrailRenderer;
  // positionCount has no setter; scripts change the trail's points through AddPosition and Clear.
  // GetPositions takes no buffer and returns the whole list.
  Class<TrailRenderer>(state, "TrailRenderer")
      .Base<Renderer>()
      .Property("time", &TrailRenderer::time)
      .Property("positionCount", &TrailRenderer::PositionCount)
      .Method("GetPositions", [](const TrailRenderer& r) { return r.Positions(); })
      .Method("AddPosition", &TrailRenderer::AddPosition)
      .Method("Clear", &TrailRenderer::Clear);
}

}  // namespace

// Camera needs Behaviour and the renderers need Component, both bound earlier by BindEngine in
// ScriptBinding.cpp.
void BindRenderingKinds(LuaState& state) {
  BindCamera(state);
  BindRenderers(state);
}

}  // namespace Corvane
