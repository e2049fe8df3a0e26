/*
 * Registers the virtual-camera rig's setting types, components and blend data with the Lua state.
 * BindCameraRigClasses first registers the component types, then binds the plain values such as
 * lens, pose and blend definition, then the components whose properties carry those values.
 * Lambdas unwrap engine references into object pointers and build value objects from script
 * arguments.
 */
#include "framework/bindings/CameraRigBinding.h"

#include <vector>

#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/CamrigTypes.h"
#include "platform/camrig/TargetGroup.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// Scripts can create LensSettings and CameraBlendDefinition themselves. BodySettings and
// AimSettings have no constructor here, so a script starts from the body or aim of an existing
// VirtualCamera.
void BindValues(LuaState& state) {
  using camrig::LensSettings;
  Class<LensSettings>(state, "LensSettings")
      .Constructor<>()
      .Property("fieldOfView", &LensSettings::fieldOfView)
      .Property("nearClipPlane", &LensSettings::nearClipPlane)
      .Property("farClipPlane", &LensSettings::farClipPlane);
  using camrig::CameraState;
  Class<CameraState>(state, "CameraState")
      .Property("position", &CameraState::position)
      .Property("rotation", &CameraState::rotation)
      .Property("lens", &CameraState::lens)
      .Static("Lerp", [](const CameraState& a, const CameraState& b, float t) { return CameraState::Lerp(a, b, t); });
  using camrig::BodySettings;
  Class<BodySettings>(state, "BodySettings")
      .Property("followOffset", &BodySettings::followOffset)
      .Property("damping", &BodySettings::damping)
      .Property("groupFramingSize", &BodySettings::groupFramingSize);
  using camrig::AimSettings;
  Class<AimSettings>(state, "AimSettings")
      .Property("trackedObjectOffset", &AimSettings::trackedObjectOffset)
      .Property("damping", &AimSettings::damping);
  using camrig::CameraBlendDefinition;
  // isCut has no setter, as it is answered by IsCut rather than stored by the script. The Style
  // numbers below are written by hand and have to agree with camrig::BlendStyle, since New takes
  // that type: a script passing Linear passes 6.
  Class<CameraBlendDefinition>(state, "CameraBlendDefinition")
      .Static("New",
              [](camrig::BlendStyle style, float time) { return CameraBlendDefinition{style, time}; })
      .Property("style", &CameraBlendDefinition::style)
      .Property("time", &CameraBlendDefinition::time)
      .Property("isCut", &CameraBlendDefinition::IsCut)
      .Method("Weight", &CameraBlendDefinition::Weight);
  ::lua::RegisterEnum(state, "CameraBlendDefinition.Style",
                      {{"Cut", 0}, {"EaseInOut", 1}, {"EaseIn", 2}, {"EaseOut", 3}, {"HardIn", 4}, {"HardOut", 5},
                       {"Linear", 6}});
  using camrig::BoundingSphere;
  Class<BoundingSphere>(state, "BoundingSphere")
      .Property("centre", &BoundingSphere::centre)
      .Property("radius", &BoundingSphere::radius);
}

// Follow, LookAt and Priority are written through setter methods, while lens, body and aim are
// bound as fields. To narrow a lens, a script reads cam.lens, sets fieldOfView to 40 on what it
// got and assigns that back to cam.lens.
void BindComponents(LuaState& state) {
  using camrig::VirtualCamera;
  Class<VirtualCamera>(state, "VirtualCamera")
      .Base<engine::Behaviour>()
      .Property("Priority", &VirtualCamera::Priority, &VirtualCamera::SetPriority)
      .Property("Follow", &VirtualCamera::Follow, &VirtualCamera::SetFollow)
      .Property("LookAt", &VirtualCamera::LookAt, &VirtualCamera::SetLookAt)
      .Property("lens", &VirtualCamera::lens)
      .Property("body", &VirtualCamera::body)
      .Property("aim", &VirtualCamera::aim)
      .Property("State", [](const VirtualCamera& c) { return c.State(); })
      .Method("UpdateState", &VirtualCamera::UpdateState)
      .Static("Live", [] { return VirtualCamera::Live(); });

  using Blend = camrig::CameraBrain::Blend;
  // from is held through a reference object, and Get hands the script the camera itself instead of
  // the wrapper.
  Class<Blend>(state, "CameraBrain.Blend")
      .Property("from", [](const Blend& b) { return b.from.Get(); })
      .Property("fromState", &Blend::fromState)
      .Property("definition", &Blend::definition)
      .Property("elapsed", &Blend::elapsed);
  using camrig::CameraBrain;
  Class<CameraBrain>(state, "CameraBrain")
      .Base<engine::Behaviour>()
      .Property("defaultBlend", &CameraBrain::defaultBlend)
      .Property("ActiveVirtualCamera", &CameraBrain::ActiveVirtualCamera)
      .Property("IsBlending", &CameraBrain::IsBlending)
      .Property("ActiveBlend", [](const CameraBrain& b) { return b.ActiveBlend(); })
      .Property("CurrentState", [](const CameraBrain& b) { return b.CurrentState(); })
      .Method("ManualUpdate", &CameraBrain::ManualUpdate);

  using Target = camrig::TargetGroup::Target;
  Class<Target>(state, "TargetGroup.Target")
      .Static("New",
              [](engine::Transform* target, float weight, float radius) {
                // The raw pointer from the script is put into an engine::Ref, the form in which
                // the group keeps its target.
                return Target{engine::Ref<engine::Transform>(target), weight, radius};
              })
      .Property("target", [](const Target& t) { return t.target.Get(); },
                [](Target& t, engine::Transform* target) { t.target = target; })
      .Property("weight", &Target::weight)
      .Property("radius", &Target::radius);
  using camrig::TargetGroup;
  Class<TargetGroup>(state, "TargetGroup")
      .Base<engine::Behaviour>()
      .Property("Targets", [](const TargetGroup& g) { return g.Targets(); },
                [](TargetGroup& g, const std::vector<Target*>& targets) {
                  // The script's Target objects are copied into a fresh vector and null entries
                  // are dropped, so three entries with one null make two members. Changing a
                  // Target's weight afterwards does not reach the group; the script has to assign
                  // Targets again.
                  std::vector<Target> members;
                  for (const Target* t : targets)
                    if (t != nullptr) members.push_back(*t);
                  // SetTargets receives the complete list, so an assignment replaces the members
                  // instead of adding to them.
                  g.SetTargets(std::move(members));
                })
      .Property("Sphere", &TargetGroup::Sphere);
}

}  // namespace

// RegisterComponentTypes makes the components known by type name, which AddComponent relies on;
// the two Bind calls describe their members to Lua.
void BindCameraRigClasses(LuaState& state) {
  camrig::RegisterComponentTypes();
  BindValues(state);
  BindComponents(state);
}

}  // namespace Corvane
