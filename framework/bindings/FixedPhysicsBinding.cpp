/*
 * Fills a Lua state with the classes and enumerations of fixed-point physics in three steps:
 * numbers and vectors, then bodies and transforms, then colliders. The steps are chains of
 * registrations that pair a script name with a member pointer or a small lambda, so a script's
 * read, write or call lands on the C++ object itself. Nothing is kept here between calls; the
 * state passed in holds the result. The strings are the names scripts use, so changing one breaks
 * the scripts that mention it.
 */
#include "framework/bindings/FixedPhysicsBinding.h"

#include <cstdint>
#include <stdexcept>

#include "platform/lua/Class.h"
#include "platform/physfix/PhysQuaternion.h"
#include "platform/physfix/PhysVector2.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysMaterial.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"
#include "platform/physfix/scene/PhysTransform2D.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaState;
using physfix::PhysFixed;
using physfix::PhysVector3;

// Gives scripts makers for the package's value types. The number makers take integers, so a value
// can be built without a floating-point step: one half is written FromRatio(1, 2) and not 0.5.
void BindNumbers(LuaState& state) {
  Class<PhysFixed>(state, "PhysFixed")
      .Static("FromRaw", [](std::int64_t raw) { return PhysFixed::FromRaw(raw); })
      .Static("FromInt", [](std::int64_t n) { return PhysFixed::FromInt(n); })
      .Static("FromRatio", [](std::int64_t numerator, std::int64_t denominator) {
        // A zero denominator becomes an exception before any ratio is formed, so FromRatio(1, 0)
        // ends in an error and yields no number.
        if (denominator == 0) throw std::invalid_argument("denominator is 0");
        return PhysFixed::FromRatio(numerator, denominator);
      });
  // Adds a maker and no x, y or z property, whereas PhysVector2 below binds its two components as
  // well.
  Class<PhysVector3>(state, "PhysVector3").Static("New", [](PhysFixed x, PhysFixed y, PhysFixed z) {
    return PhysVector3{x, y, z};
  });
  using physfix::PhysVector2;
  Class<PhysVector2>(state, "PhysVector2")
      .Static("New", [](PhysFixed x, PhysFixed y) { return PhysVector2{x, y}; })
      .Property("x", &PhysVector2::x)
      .Property("y", &PhysVector2::y);
  using physfix::PhysQuaternion;
  // eulerAngles has a getter and no setter: to get another rotation a script builds a new value
  // with Euler and assigns it whole, for example to the rotation of a PhysTransform.
  Class<PhysQuaternion>(state, "PhysQuaternion")
      .Static("Identity", [] { return PhysQuaternion::Identity(); })
      .Static("Euler", [](PhysFixed x, PhysFixed y, PhysFixed z) { return PhysQuaternion::Euler(x, y, z); })
      .Property("eulerAngles", &PhysQuaternion::EulerAngles);
}

// The interpolation values are literal numbers while the constraint values come from the package's
// constants, so a renumbering of the interpolation modes in C++ has to be repeated here by hand.
void BindBodies(LuaState& state) {
  ::lua::RegisterEnum(state, "PhysInterpolation", {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
  ::lua::RegisterEnum(state, "PhysConstraints",
                      {{"None", physfix::kPhysConstraintsNone},
                       {"FreezePositionX", physfix::kPhysFreezePositionX},
                       {"FreezePositionY", physfix::kPhysFreezePositionY},
                       {"FreezePositionZ", physfix::kPhysFreezePositionZ},
                       {"FreezePosition", physfix::kPhysFreezePosition},
                       {"FreezeRotationX", physfix::kPhysFreezeRotationX},
                       {"FreezeRotationY", physfix::kPhysFreezeRotationY},
                       {"FreezeRotationZ", physfix::kPhysFreezeRotationZ},
                       {"FreezeRotation", physfix::kPhysFreezeRotation},
                       {"FreezeAll", physfix::kPhysFreezeAll}});
  using physfix::PhysRigidBody;
  // Where two member pointers are given, reads go through the first and writes through the second.
  // position has a getter alone, so through this class a script drives the body by velocity,
  // angularVelocity and AddForce instead of placing it.
  Class<PhysRigidBody>(state, "PhysRigidBody")
      .Property("mass", &PhysRigidBody::Mass, &PhysRigidBody::SetMass)
      .Property("drag", &PhysRigidBody::Drag, &PhysRigidBody::SetDrag)
      .Property("angularDrag", &PhysRigidBody::AngularDrag, &PhysRigidBody::SetAngularDrag)
      .Property("useGravity", &PhysRigidBody::UseGravity, &PhysRigidBody::SetUseGravity)
      .Property("isKinematic", &PhysRigidBody::IsKinematic, &PhysRigidBody::SetKinematic)
      .Property("interpolation", &PhysRigidBody::Interpolation, &PhysRigidBody::SetInterpolation)
      .Property("constraints", &PhysRigidBody::Constraints, &PhysRigidBody::SetConstraints)
      .Property("velocity", &PhysRigidBody::Velocity, &PhysRigidBody::SetVelocity)
      .Property("angularVelocity", &PhysRigidBody::AngularVelocity, &PhysRigidBody::SetAngularVelocity)
      .Property("position", &PhysRigidBody::Position)
      .Method("AddForce", &PhysRigidBody::AddForce);

  using physfix::PhysTransform;
  // forward and eulerAngles are bound without setters; a script turns the transform by assigning
  // rotation.
  Class<PhysTransform>(state, "PhysTransform")
      .Property("position", &PhysTransform::Position, &PhysTransform::SetPosition)
      .Property("rotation", &PhysTransform::Rotation, &PhysTransform::SetRotation)
      .Property("forward", &PhysTransform::Forward)
      .Property("eulerAngles", &PhysTransform::EulerAngles)
      .Property("localScale", [](const PhysTransform& t) { return t.LocalScale(); }, &PhysTransform::SetLocalScale)
      .Method("Initialize", &PhysTransform::Initialize)
      .Method("SyncToEngine", &PhysTransform::SyncToEngine);
  using physfix::PhysTransform2D;
  // Names engine::Component as its base, which PhysTransform above does not do.
  Class<PhysTransform2D>(state, "PhysTransform2D")
      .Base<engine::Component>()
      .Property("position", &PhysTransform2D::position)
      .Property("rotation", &PhysTransform2D::rotation)
      .Method("Initialize", &PhysTransform2D::Initialize);
}

// The general collider is registered ahead of the sphere, box and capsule, which name it as their
// base; shared properties such as isTrigger and center are therefore written once. The PhysShape
// numbers are literals and have to agree with what the shape property returns.
void BindColliders(LuaState& state) {
  ::lua::RegisterEnum(state, "PhysShape", {{"Sphere", 0}, {"Box", 1}, {"Capsule", 2}});
  using physfix::PhysSurface;
  Class<PhysSurface>(state, "PhysSurface")
      .Property("friction", &PhysSurface::friction)
      .Property("restitution", &PhysSurface::restitution);
  using physfix::PhysMaterial;
  Class<PhysMaterial>(state, "PhysMaterial")
      .Base<engine::Component>()
      .Property("friction", &PhysMaterial::friction)
      .Property("restitution", &PhysMaterial::restitution);
  using physfix::PhysCollider;
  // shape, surface and attachedRigidbody have no setters. SetMaterial takes a pointer and hands it
  // on as it is, so a null material reaches the collider's own SetMaterial.
  Class<PhysCollider>(state, "PhysCollider")
      .Property("shape", &PhysCollider::Shape)
      .Property("isTrigger", &PhysCollider::IsTrigger, &PhysCollider::SetTrigger)
      .Property("center", &PhysCollider::Center, &PhysCollider::SetCenter)
      .Property("surface", &PhysCollider::Surface)
      .Property("attachedRigidbody", &PhysCollider::AttachedRigidbody)
      .Method("SetMaterial", [](PhysCollider& c, const PhysMaterial* material) { c.SetMaterial(material); });
  using physfix::PhysSphereCollider;
  Class<PhysSphereCollider>(state, "PhysSphereCollider")
      .Base<PhysCollider>()
      .Property("radius", &PhysSphereCollider::Radius, &PhysSphereCollider::SetRadius);
  using physfix::PhysBoxCollider;
  Class<PhysBoxCollider>(state, "PhysBoxCollider")
      .Base<PhysCollider>()
      .Property("size", &PhysBoxCollider::Size, &PhysBoxCollider::SetSize);
  using physfix::PhysCapsuleCollider;
  Class<PhysCapsuleCollider>(state, "PhysCapsuleCollider")
      .Base<PhysCollider>()
      .Property("radius", &PhysCapsuleCollider::Radius, &PhysCapsuleCollider::SetRadius)
      .Property("length", &PhysCapsuleCollider::Length, &PhysCapsuleCollider::SetLength);
}

}  // namespace

// The three steps sit in the unnamed namespace and cannot be called from elsewhere, so a new
// physics class has to be added to one of them, or to a new step called here.
void BindFixedPhysicsClasses(LuaState& state) {
  BindNumbers(state);
  BindBodies(state);
  BindColliders(state);
}

}  // namespace Corvane
