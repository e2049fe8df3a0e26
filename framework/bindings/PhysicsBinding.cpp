/*
 * Makes the engine's float physics usable from Lua by describing each class, its base and its
 * members to the script state. BindPhysicsKinds is the way in: it first registers the component
 * type names with the engine, then runs three helpers for colliders, the rigid body, and the
 * queries with their settings. Most members map straight onto engine getters and setters; lambdas
 * stand in where a script value needs a change of shape, such as a table of vectors or an argument
 * left out. Defaults for such arguments are filled in here, with the engine's own constants. The
 * helpers share nothing but the Lua state.
 */
#include "framework/bindings/PhysicsBinding.h"

#include <optional>
#include <string>
#include <vector>

#include "framework/bindings/ScriptArgs.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// Binds two separate families, each with its root class first so that the shapes can name it as
// their base. The 3D shapes hang under Collider and the 2D ones under Collider2D, and both roots
// derive from Behaviour, which gives them the enabled property.
void BindColliders(LuaState& state) {
  using engine::Collider;
  // attachedRigidbody has no setter, so scripts can read which body a collider belongs to but
  // can't assign it.
  Class<Collider>(state, "Collider")
      .Base<engine::Behaviour>()
      .Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger)
      .Property("center", &Collider::GetCenter, &Collider::SetCenter)
      .Property("attachedRigidbody", &Collider::GetAttachedRigidbody);
  Class<engine::BoxCollider>(state, "BoxCollider")
      .Base<Collider>()
      .Property("size", &engine::BoxCollider::GetSize, &engine::BoxCollider::SetSize);
  Class<engine::SphereCollider>(state, "SphereCollider")
      .Base<Collider>()
      .Property("radius", &engine::SphereCollider::GetRadius, &engine::SphereCollider::SetRadius);
  using engine::CapsuleCollider;
  Class<CapsuleCollider>(state, "CapsuleCollider")
      .Base<Collider>()
      .Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::GetDirection, &CapsuleCollider::SetDirection);

  // Collider2D is no kind of Collider: isTrigger, center and attachedRigidbody don't exist on the
  // 2D shapes, which have offset instead.
  Class<engine::Collider2D>(state, "Collider2D")
      .Base<engine::Behaviour>()
      .Property("offset", &engine::Collider2D::Offset, &engine::Collider2D::SetOffset);
  Class<engine::CircleCollider2D>(state, "CircleCollider2D")
      .Base<engine::Collider2D>()
      .Property("radius", &engine::CircleCollider2D::Radius, &engine::CircleCollider2D::SetRadius);
  Class<engine::PolygonCollider2D>(state, "PolygonCollider2D")
      .Base<engine::Collider2D>()
      .Property("points", &engine::PolygonCollider2D::Points,
                [](engine::PolygonCollider2D& c, const std::vector<engine::Vector2*>& points) {
                  // Values copies every vector out of the script's table before SetPoints runs. A
                  // nil entry throws during that copy, so the collider keeps its earlier points
                  // instead of taking half a list.
                  c.SetPoints(binding::Values(points));
                });
}

// The enum numbers are written out here and not taken from the engine's enums, so a change on the
// engine's side has to be repeated in these tables. RigidbodyConstraints holds bit flags that can
// be added together: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation is 16 + 32 + 64 = 112, and
// FreezeAll is 14 + 112 = 126. The other three enums are plain choices, not flags.
void BindRigidbody(LuaState& state) {
  ::lua::RegisterEnum(state, "RigidbodyConstraints",
                      {{"None", 0},
                       {"FreezePositionX", 2},
                       {"FreezePositionY", 4},
                       {"FreezePositionZ", 8},
                       {"FreezeRotationX", 16},
                       {"FreezeRotationY", 32},
                       {"FreezeRotationZ", 64},
                       {"FreezePosition", 14},
                       {"FreezeRotation", 112},
                       {"FreezeAll", 126}});
  ::lua::RegisterEnum(state, "RigidbodyInterpolation", {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
  ::lua::RegisterEnum(
      state, "CollisionDetectionMode",
      {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});
  ::lua::RegisterEnum(state, "ForceMode",
                      {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
  using engine::Rigidbody;
  // The base is Component and not Behaviour, so a rigid body has no enabled property in scripts.
  Class<Rigidbody>(state, "Rigidbody")
      .Base<engine::Component>()
      .Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
      .Property("drag", &Rigidbody::GetDrag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::GetAngularDrag, &Rigidbody::SetAngularDrag)
      .Property("maxAngularVelocity", &Rigidbody::GetMaxAngularVelocity, &Rigidbody::SetMaxAngularVelocity)
      .Property("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic)
      .Property("interpolation", &Rigidbody::GetInterpolation, &Rigidbody::SetInterpolation)
      .Property("collisionDetectionMode", &Rigidbody::GetCollisionDetectionMode,
                &Rigidbody::SetCollisionDetectionMode)
      .Property("constraints", &Rigidbody::GetConstraints, &Rigidbody::SetConstraints)
      .Property("velocity", &Rigidbody::GetVelocity, &Rigidbody::SetVelocity)
      .Property("angularVelocity", &Rigidbody::GetAngularVelocity, &Rigidbody::SetAngularVelocity)
      .Method("AddForce", [](Rigidbody& body, engine::Vector3 force, std::optional<engine::ForceMode> mode) {
        // A script that gives no mode gets ForceMode::Force.
        body.AddForce(force, mode.value_or(engine::ForceMode::Force));
      });
}

// Binds the ray queries, the global physics settings and the layer helpers. Both queries take the
// same optional arguments and fill them with the same defaults, so a change to one should be made
// to the other as well.
void BindQueries(LuaState& state) {
  using engine::Physics;
  using engine::QueryTriggerInteraction;
  ::lua::RegisterEnum(state, "QueryTriggerInteraction", {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}});
  // The hit record was bound by an earlier step; this adds the one member that needs the Rigidbody
  // class.
  Class<engine::RaycastHit>(state, "RaycastHit").Property("rigidbody", &engine::RaycastHit::GetRigidbody);
  // The three layer constants have a getter alone, so scripts can't overwrite them, while gravity,
  // autoSimulation and queriesHitTriggers can be set and apply to the physics as a whole.
  Class<Physics>(state, "Physics")
      .StaticProperty("IgnoreRaycastLayer", [] { return Physics::kIgnoreRaycastLayer; })
      .StaticProperty("DefaultRaycastLayers", [] { return Physics::kDefaultRaycastLayers; })
      .StaticProperty("AllLayers", [] { return Physics::kAllLayers; })
      // The nearest hit, or nil.
      .Static("Raycast",
              [](engine::Vector3 origin, engine::Vector3 direction, std::optional<float> maxDistance,
                 std::optional<int> layerMask, std::optional<QueryTriggerInteraction> triggers) {
                engine::RaycastHit hit;
                // value_or replaces only an argument that is absent. With origin and direction
                // alone the ray has no distance limit, uses the default layers and follows the
                // global trigger setting; a layerMask of 0 given by the script is passed on as 0
                // and doesn't turn into the default.
                const bool hitSomething =
                    Physics::Raycast(origin, direction, hit, maxDistance.value_or(Physics::kInfinity),
                                     layerMask.value_or(Physics::kDefaultRaycastLayers),
                                     triggers.value_or(QueryTriggerInteraction::UseGlobal));
                // The engine reports a hit by its return value and fills the record on the side.
                // Joining the two here keeps an unfilled record from reaching a script.
                return hitSomething ? std::optional(hit) : std::nullopt;
              })
      .Static("RaycastAll",
              [](engine::Vector3 origin, engine::Vector3 direction, std::optional<float> maxDistance,
                 std::optional<int> layerMask, std::optional<QueryTriggerInteraction> triggers) {
                return Physics::RaycastAll(origin, direction, maxDistance.value_or(Physics::kInfinity),
                                           layerMask.value_or(Physics::kDefaultRaycastLayers),
                                           triggers.value_or(QueryTriggerInteraction::UseGlobal));
              })
      .StaticProperty("gravity", &Physics::Gravity, &Physics::SetGravity)
      .StaticProperty("autoSimulation", &Physics::AutoSimulation, &Physics::SetAutoSimulation)
      .StaticProperty("queriesHitTriggers", &Physics::QueriesHitTriggers, &Physics::SetQueriesHitTriggers)
      .Static("Simulate", &Physics::Simulate);
  using engine::LayerMask;
  // GetMask goes through a lambda to fix its parameter as a list of strings, which lets a script
  // pass one table of names.
  Class<LayerMask>(state, "LayerMask")
      .Static("NameToLayer", &LayerMask::NameToLayer)
      .Static("LayerToName", &LayerMask::LayerToName)
      // A table of layer names.
      .Static("GetMask", [](const std::vector<std::string>& names) { return LayerMask::GetMask(names); });
}

}  // namespace

// Needs Behaviour, Component and the hit record bound beforehand. BindQueries comes after
// BindRigidbody, so the Rigidbody class exists by the time RaycastHit gains a member that returns
// one.
void BindPhysicsKinds(LuaState& state) {
  // Scripts add colliders and bodies to objects by their type names.
  engine::RegisterPhysicsTypes();
  BindColliders(state);
  BindRigidbody(state);
  BindQueries(state);
}

}  // namespace Corvane
