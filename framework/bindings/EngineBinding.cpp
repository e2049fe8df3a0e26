/*
 * Registers the engine's value types, assets, scene components and fixed-point physics types with
 * the Lua state. BindEngineKinds calls four helpers, one for each of these groups, starting with
 * the vectors and colours that other classes hand out. Several classes are bound with a base and
 * no members of their own, which lets scripts receive and pass such objects and use what the base
 * exposes. Where a property has a getter alone, scripts can read it but not assign it.
 */
#include "framework/bindings/EngineBinding.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Font.h"
#include "platform/engine/rendering/Light.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Mesh.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/lua/Class.h"
#include "platform/physfix/PhysQuaternion.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysRaycast.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// The New functions pass their arguments on in declaration order, so the parameter order here is
// the order scripts have to use. PointerEventData is the exception: its New takes nothing, and a
// script fills in the fields afterwards.
void BindValues(LuaState& state) {
  Class<engine::Vector2>(state, "Vector2")
      .Static("New", [](float x, float y) { return engine::Vector2{x, y}; })
      .Property("x", &engine::Vector2::x)
      .Property("y", &engine::Vector2::y);
  Class<engine::Vector3>(state, "Vector3")
      .Constructor<float, float, float>()
      .Property("x", &engine::Vector3::x)
      .Property("y", &engine::Vector3::y)
      .Property("z", &engine::Vector3::z);
  // New takes the four raw components and Euler takes three angles, so they are not
  // interchangeable: New(0, 0, 0, 1) is the rotation that turns nothing. The components are handed
  // on as given, with no normalising here.
  Class<engine::Quaternion>(state, "Quaternion")
      .Static("New", [](float x, float y, float z, float w) { return engine::Quaternion{x, y, z, w}; })
      .Static("Euler", [](float x, float y, float z) { return engine::Quaternion::Euler(x, y, z); })
      .Property("x", &engine::Quaternion::x)
      .Property("y", &engine::Quaternion::y)
      .Property("z", &engine::Quaternion::z)
      .Property("w", &engine::Quaternion::w);
  // The UI toolkit's pointer events, as the touch controls take them.
  Class<ui::PointerEventData>(state, "PointerEventData")
      .Static("New", [] { return ui::PointerEventData{}; })
      .Property("pointerId", &ui::PointerEventData::pointerId)
      .Property("position", &ui::PointerEventData::position)
      .Property("delta", &ui::PointerEventData::delta)
      .Property("pressPosition", &ui::PointerEventData::pressPosition)
      .Property("dragging", &ui::PointerEventData::dragging);
  // Alpha is an ordinary fourth argument with no default in this binding, so scripts should pass
  // it even for an opaque colour.
  Class<engine::Color>(state, "Color")
      .Static("New", [](float r, float g, float b, float a) { return engine::Color{r, g, b, a}; })
      .Property("r", &engine::Color::r)
      .Property("g", &engine::Color::g)
      .Property("b", &engine::Color::b)
      .Property("a", &engine::Color::a);
}

// A base is bound before the classes that derive from it: Asset first, then Texture, then
// Texture2D. Keep that order when adding a kind, so that the base is already known when a derived
// class names it.
void BindAssets(LuaState& state) {
  // name is inherited by the asset classes below through Base, so it is bound once here, for
  // reading only.
  Class<engine::Asset>(state, "Asset").Property("name", &engine::Asset::GetName);
  Class<engine::Prefab>(state, "Prefab")
      .Base<engine::Asset>()
      .Method("Instantiate", [](const engine::Prefab& p, engine::Transform* parent) { return p.Instantiate(parent); });
  Class<engine::Texture>(state, "Texture").Base<engine::Asset>();
  Class<engine::Texture2D>(state, "Texture2D").Base<engine::Texture>();
  Class<engine::Font>(state, "Font").Base<engine::Asset>();
  Class<engine::Shader>(state, "Shader").Base<engine::Asset>();
  // shader goes through GetShader and SetShader rather than a field, so an assignment from a
  // script runs the material's own setter.
  Class<engine::Material>(state, "Material")
      .Base<engine::Asset>()
      .Property("shader", &engine::Material::GetShader, &engine::Material::SetShader);
  Class<engine::Mesh>(state, "Mesh").Base<engine::Asset>();
  // This is not an Asset and has no base. progress and isDone can only be read;
  // allowSceneActivation is the one member a script can set.
  Class<engine::AsyncOperation>(state, "AsyncOperation")
      .Property("progress", &engine::AsyncOperation::Progress)
      .Property("isDone", &engine::AsyncOperation::IsDone)
      .Property("allowSceneActivation", &engine::AsyncOperation::AllowSceneActivation,
                &engine::AsyncOperation::SetAllowSceneActivation);
}

// Collider, Light and TimelineDirector name engine::Behaviour as their base, but none of the four
// helpers registers it, so its members do not come from here.
void BindSceneKinds(LuaState& state) {
  Class<engine::Collider>(state, "Collider").Base<engine::Behaviour>();
  // transform is worked out by GetTransform when it is read, while collider is handed over as the
  // hit stores it.
  Class<engine::RaycastHit>(state, "RaycastHit")
      .Property("point", &engine::RaycastHit::point)
      .Property("normal", &engine::RaycastHit::normal)
      .Property("distance", &engine::RaycastHit::distance)
      .Property("collider", [](const engine::RaycastHit& h) { return h.collider; })
      .Property("transform", &engine::RaycastHit::GetTransform);
  Class<engine::Light>(state, "Light")
      .Base<engine::Behaviour>()
      .Property("intensity", &engine::Light::GetIntensity, &engine::Light::SetIntensity);
  // Assigning time calls SetTime, so a script moves the playback position by assignment and reads
  // it back through Time.
  Class<timeline::TimelineDirector>(state, "TimelineDirector")
      .Base<engine::Behaviour>()
      .Method("Play", &timeline::TimelineDirector::Play)
      .Method("Pause", &timeline::TimelineDirector::Pause)
      .Method("Stop", &timeline::TimelineDirector::Stop)
      .Property("time", &timeline::TimelineDirector::Time, &timeline::TimelineDirector::SetTime);
}

// The fixed-point numbers, vectors and rotations have no constructor here, so scripts receive them
// from native code rather than making them. raw is the stored number itself and AsFloat converts
// it to a float, so exact comparisons belong on raw.
void BindFixedPointPhysics(LuaState& state) {
  using physfix::PhysFixed;
  Class<PhysFixed>(state, "PhysFixed")
      .Property("raw", &PhysFixed::raw)
      .Method("AsFloat", &PhysFixed::AsFloat)
      .Method("ToString", &PhysFixed::ToString);
  Class<physfix::PhysVector3>(state, "PhysVector3")
      .Property("x", &physfix::PhysVector3::x)
      .Property("y", &physfix::PhysVector3::y)
      .Property("z", &physfix::PhysVector3::z);
  Class<physfix::PhysQuaternion>(state, "PhysQuaternion")
      .Property("x", &physfix::PhysQuaternion::x)
      .Property("y", &physfix::PhysQuaternion::y)
      .Property("z", &physfix::PhysQuaternion::z)
      .Property("w", &physfix::PhysQuaternion::w);
  // These three carry no members of their own. PhysTransform derives from Component while the
  // other two derive from Behaviour, so it does not offer scripts what Behaviour adds.
  Class<physfix::PhysCollider>(state, "PhysCollider").Base<engine::Behaviour>();
  Class<physfix::PhysRigidBody>(state, "PhysRigidBody").Base<engine::Behaviour>();
  Class<physfix::PhysTransform>(state, "PhysTransform").Base<engine::Component>();
  // Unlike RaycastHit above, transform is a stored member here, returned as it is along with the
  // collider and the rigid body.
  Class<physfix::PhysRaycastHit>(state, "PhysRaycastHit")
      .Property("collider", [](const physfix::PhysRaycastHit& h) { return h.collider; })
      .Property("rigidbody", [](const physfix::PhysRaycastHit& h) { return h.rigidbody; })
      .Property("transform", [](const physfix::PhysRaycastHit& h) { return h.transform; })
      .Property("point", &physfix::PhysRaycastHit::point)
      .Property("normal", &physfix::PhysRaycastHit::normal)
      .Property("distance", &physfix::PhysRaycastHit::distance);
}

}  // namespace

// Values are bound first because later classes expose them, as RaycastHit does with its point and
// normal. A new kind belongs in the helper for its group, after any base it names.
void BindEngineKinds(LuaState& state) {
  BindValues(state);
  BindAssets(state);
  BindSceneKinds(state);
  BindFixedPointPhysics(state);
}

}  // namespace Corvane
