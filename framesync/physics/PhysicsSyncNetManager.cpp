/*
 * Every way of adding an object ends alike: CanAdd lets the name through, the clone sits under the
 * manager's object, InitializeGameObject puts its colliders and pose into the world, and the clone
 * is entered in physicsObjectDic_. A converted scene object is also kept under the same name in
 * enginePhysicsObjectDic_, and that pairing is what Close uses to give it its engine components
 * back. Awake creates the world, Init opens the manager for adding, and after a Close another Init
 * can start over.
 */
#include "framesync/physics/PhysicsSyncNetManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "framework/util/NumberText.h"
#include "framework/util/Util.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysEngineConversions.h"
#include "platform/physfix/scene/PhysMaterial.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"
#include "platform/physfix/scene/PhysTransform2D.h"

namespace FrameSync {
namespace {

using physfix::PhysFixed;

// The component of type T on the object that is not being destroyed; null when none.
template <class T>
T* Live(const engine::GameObject& object) {
  // A destroyed component can still be listed for a while, so the first one found is not
  // necessarily one to use.
  for (T* c : object.GetComponents<T>())
    if (!c->IsDestroyPending()) return c;
  return nullptr;
}

// The object's own components are among the results, which is why InitializeGameObject has to
// leave out its own transform when it loops over them.
template <class T>
std::vector<T*> LiveInChildren(const engine::GameObject& object) {
  std::vector<T*> found = object.GetComponentsInChildren<T>(true);
  std::erase_if(found, [](const T* c) { return c->IsDestroyPending(); });
  return found;
}

// A deterministic value as the engine gets it back: through its decimal text.
float AsText(PhysFixed value) { return Corvane::ParseNumber<float>(value.ToString()).ValueOr(0.0f); }
engine::Vector3 AsText(const physfix::PhysVector3& v) { return {AsText(v.x), AsText(v.y), AsText(v.z)}; }

// A sphere has a single radius, so an uneven scale counts by its largest axis: (1, 3, 2) gives 3.
float Largest(engine::Vector3 s) noexcept { return std::max({s.x, s.y, s.z}); }
// A capsule's radius follows x and z; y scales its length only.
float LargerXZ(engine::Vector3 s) noexcept { return std::max(s.x, s.z); }

// The cast goes by number, so both enums must give the same number to the same mode. ToEngine
// relies on this as well.
physfix::PhysInterpolation ToPhys(engine::RigidbodyInterpolation mode) noexcept {
  return static_cast<physfix::PhysInterpolation>(static_cast<int>(mode));
}
engine::RigidbodyInterpolation ToEngine(physfix::PhysInterpolation mode) noexcept {
  return static_cast<engine::RigidbodyInterpolation>(static_cast<int>(mode));
}

// The clone's component of type D takes its values from the source's engine component E, which
// goes; a clone without a source component loses its own.
template <class E, class D, class Copy>
void Convert(engine::GameObject& source, engine::GameObject& clone, Copy copy) {
  D* deterministic = Live<D>(clone);
  E* engineComponent = Live<E>(source);
  // The template may carry a collider of each kind. One that the source lacks has to go, or
  // InitializeGameObject would add it to the world as an extra shape.
  if (engineComponent == nullptr) {
    engine::Object::Destroy(deterministic);
    return;
  }
  if (deterministic != nullptr) copy(*engineComponent, *deterministic);
  // Comes after the copy, which still reads this component. From here on RestoreEnginePhysics
  // takes the values from the clone.
  engine::Object::Destroy(engineComponent);
}

}  // namespace

void PhysicsSyncNetManager::Awake() {
  instance_ = this;
  // Without a world the manager is still the current instance; CanAdd then refuses each object.
  if (!customConfig.WantsWorld()) return;
  world_ = std::make_unique<physfix::PhysWorldManager>(customConfig);
  world_->SetLockedTimeStep(customConfig.lockedTimeStep);
  world_->Init();
}

void PhysicsSyncNetManager::OnDestroy() {
  // A manager that woke later has replaced this one as the instance, and must stay so when the
  // older one goes.
  if (instance_ == this) instance_ = nullptr;
}

void PhysicsSyncNetManager::Init() {
  if (init_) return;
  // Set before the loop below, because its calls go through CanAdd, which refuses while this is
  // false.
  init_ = true;
  physicsObjectDic_.clear();
  enginePhysicsObjectDic_.clear();
  if (world_ != nullptr) world_->Random().Init();
  // A refused entry is logged and the loop goes on with the next.
  for (const PreInitObject& pre : preInitPrefabObjects) {
    spdlog::info("{}", pre.name);
    AddPhysicsSyncNetObjectByPrefab(pre.gameObject.get(), pre.name);
  }
}

// The tests run from the general to the particular, and only the first that fails is logged.
bool PhysicsSyncNetManager::CanAdd(const std::string& name) const {
  if (world_ == nullptr) {
    spdlog::error("PhysicsSyncNetManager: no deterministic world (2D and 3D physics are off)");
    return false;
  }
  if (!init_) {
    spdlog::error("添加对象失败，请先使用Init方法初始化PhysicsSyncNetManager");
    return false;
  }
  if (physicsObjectDic_.contains(name)) {
    spdlog::error("PhysicsSyncNetManager: \"{}\" is already registered", name);
    return false;
  }
  return true;
}

engine::GameObject* PhysicsSyncNetManager::Clone(const engine::Prefab& prefab,
                                                 const std::string& name) const {
  engine::GameObject* clone = prefab.Instantiate();
  clone->SetName(name);
  // Being a child of the manager's object is what lets Close find the clone and destroy it.
  clone->GetTransform()->SetParent(GetGameObject()->GetTransform(), true);
  return clone;
}

engine::GameObject* PhysicsSyncNetManager::AddPhysicsSyncNetObjectByPrefab(const engine::Prefab* prefab,
                                                                           std::string name) {
  if (prefab == nullptr) {
    spdlog::error("PhysicsSyncNetManager: no template for \"{}\"", name);
    return nullptr;
  }
  // Settled before CanAdd, so that the name tested is the name stored: adding one template twice
  // without a name is refused the second time.
  if (name.empty()) name = prefab->GetName();
  if (!CanAdd(name)) return nullptr;
  engine::GameObject* clone = Clone(*prefab, name);
  const engine::Transform* t = clone->GetTransform();
  InitializeGameObject(clone, physfix::FromEngine(t->Position()), physfix::FromEngine(t->Rotation()));
  physicsObjectDic_[name] = clone;
  return clone;
}

engine::GameObject* PhysicsSyncNetManager::AddPhysicsSyncNetObjectByPrefabPath(const std::string& path,
                                                                               std::string name) {
  // With an empty name this settles only whether there is an initialised world; the name the
  // instance brings along is tested after loading.
  if (!CanAdd(name)) return nullptr;  // nothing is loaded for a refused name
  const ::lua::LuaValue arg{path};
  const auto loaded = Corvane::Util::CallMethod("UIChildResources", "LoadNoParent", std::span(&arg, 1));
  // A failed call, an empty result, a value that is no native object and an object of another type
  // all leave clone null and end in the one error below.
  const ::lua::NativeObject* object = loaded && !loaded->empty() ? loaded->front().TryGet<::lua::NativeObject>() : nullptr;
  engine::GameObject* clone = object != nullptr ? object->As<engine::GameObject>() : nullptr;
  if (clone == nullptr) {
    spdlog::error("PhysicsSyncNetManager: UIChildResources.LoadNoParent gave no scene object for \"{}\"", path);
    return nullptr;
  }
  if (name.empty()) name = clone->GetName();
  // Needed again because the name may have just come from the loaded instance. By now that
  // instance exists, so a refusal has to destroy it.
  if (!CanAdd(name)) {
    engine::Object::Destroy(clone);
    return nullptr;
  }
  clone->SetName(name);
  clone->GetTransform()->SetParent(GetGameObject()->GetTransform(), true);
  const engine::Transform* t = clone->GetTransform();
  InitializeGameObject(clone, physfix::FromEngine(t->Position()), physfix::FromEngine(t->Rotation()));
  physicsObjectDic_[name] = clone;
  return clone;
}

engine::GameObject* PhysicsSyncNetManager::AddSyncPhysicsObjectByEnginePhysics(
    engine::GameObject* sceneObject, std::string name) {
  if (sceneObject == nullptr) {
    spdlog::error("PhysicsSyncNetManager: no scene object for \"{}\"", name);
    return nullptr;
  }
  if (name.empty()) name = sceneObject->GetName();
  if (!CanAdd(name)) return nullptr;
  if (syncPhysicsObjPre == nullptr) {
    spdlog::error("PhysicsSyncNetManager: syncPhysicsObjPre is not set");
    return nullptr;
  }
  engine::GameObject* clone = Clone(*syncPhysicsObjPre, name);
  const engine::Transform* source = sceneObject->GetTransform();
  const engine::Vector3 scale = Corvane::Util::GetTransformRealScale(source);
  engine::Transform* t = clone->GetTransform();
  // RestoreEnginePhysics divides by this local scale. If it changed on the clone in between, the
  // source would get back shapes of another size.
  t->SetLocalScale(scale);
  t->SetPosition(source->Position());
  t->SetRotation(source->Rotation());
  clone->SetLayer(sceneObject->GetLayer());
  clone->SetTag(sceneObject->GetTag());

  // Must precede InitializeGameObject, which adds whatever live colliders it finds: by then the
  // unwanted ones are marked for destruction and the others have their sizes.
  MoveEnginePhysics(*sceneObject, *clone, scale, useGravity);
  if (auto* pt = Live<physfix::PhysTransform>(*clone)) pt->SetLocalScale(physfix::FromEngine(scale));
  InitializeGameObject(clone, physfix::FromEngine(source->Position()),
                       physfix::FromEngine(source->Rotation()));
  physicsObjectDic_[name] = clone;
  // Only objects converted here have an entry in this map, so Close restores these and passes over
  // clones made from templates.
  enginePhysicsObjectDic_[name] = sceneObject;
  spdlog::info("存{}", name);
  return clone;
}

// The scale is multiplied into the radius, length and size here, while centres are copied
// unscaled; RestoreEnginePhysics does the reverse, so the two must change together. A sphere of
// radius 0.5 at scale (1, 3, 2) gets radius 1.5.
void PhysicsSyncNetManager::MoveEnginePhysics(engine::GameObject& source, engine::GameObject& clone,
                                              engine::Vector3 s, bool useGravity) {
  Convert<engine::SphereCollider, physfix::PhysSphereCollider>(source, clone, [s](const auto& e, auto& d) {
    d.SetTrigger(e.IsTrigger());
    d.SetCenter(physfix::FromEngine(e.GetCenter()));
    d.SetRadius(PhysFixed::FromFloat(e.GetRadius() * Largest(s)));
  });
  Convert<engine::CapsuleCollider, physfix::PhysCapsuleCollider>(source, clone, [s](const auto& e, auto& d) {
    d.SetTrigger(e.IsTrigger());
    d.SetCenter(physfix::FromEngine(e.GetCenter()));
    d.SetRadius(PhysFixed::FromFloat(e.GetRadius() * LargerXZ(s)));
    // The length is half the scaled height: height 2 at a y scale of 3 gives 3, and the restore
    // computes 3 / 3 * 2 = 2.
    d.SetLength(PhysFixed::FromFloat(s.y * e.GetHeight() * 0.5f));
  });
  Convert<engine::BoxCollider, physfix::PhysBoxCollider>(source, clone, [s](const auto& e, auto& d) {
    d.SetTrigger(e.IsTrigger());
    d.SetCenter(physfix::FromEngine(e.GetCenter()));
    const engine::Vector3 size = e.GetSize();
    d.SetSize(physfix::FromEngine(engine::Vector3{size.x * s.x, size.y * s.y, size.z * s.z}));
  });
  // Runs after the colliders, so that the search for the first live collider below no longer finds
  // those the source did not have.
  Convert<engine::Rigidbody, physfix::PhysRigidBody>(
      source, clone, [&clone, useGravity](const auto& e, auto& d) {
        d.SetMass(PhysFixed::FromFloat(e.GetMass()));
        d.SetDrag(PhysFixed::FromFloat(e.GetDrag()));
        d.SetAngularDrag(PhysFixed::FromFloat(e.GetAngularDrag()));
        // The manager's setting decides, not the gravity flag of the source's body.
        d.SetUseGravity(useGravity);
        d.SetKinematic(e.IsKinematic());
        d.SetInterpolation(ToPhys(e.GetInterpolation()));
        // Constraints cross over as bare bits, here and in the restore, so both sides must number
        // their flags alike.
        d.SetConstraints(static_cast<std::uint8_t>(e.GetConstraints()));
        auto* material = Live<physfix::PhysMaterial>(clone);
        if (material == nullptr) material = clone.AddComponent<physfix::PhysMaterial>();
        if (auto* first = Live<physfix::PhysCollider>(clone)) first->SetMaterial(material);
      });
}

void PhysicsSyncNetManager::InitializeGameObject(engine::GameObject* sceneObject,
                                                 const physfix::PhysVector3& position,
                                                 const physfix::PhysQuaternion& rotation) {
  // The method is static, so the world it fills is the one of the current instance, and it needs a
  // manager that has woken.
  PhysicsSyncNetManager* manager = instance_;
  if (sceneObject == nullptr || manager == nullptr || manager->world_ == nullptr) {
    spdlog::error("PhysicsSyncNetManager: no deterministic world to initialise {} in",
                  sceneObject ? sceneObject->GetName() : "");
    return;
  }
  for (physfix::PhysCollider* collider : LiveInChildren<physfix::PhysCollider>(*sceneObject))
    manager->world_->AddBody(*collider);
  // The object's own transform is initialised and placed before those of its children are
  // initialised. It may be absent, as for a purely 2D clone, and the children are still handled.
  auto* own = Live<physfix::PhysTransform>(*sceneObject);
  if (own != nullptr) {
    own->Initialize();
    own->SetPosition(position);
    own->SetRotation(rotation);
  }
  for (physfix::PhysTransform* t : LiveInChildren<physfix::PhysTransform>(*sceneObject))
    if (t != own) t->Initialize();
  if (auto* own2D = Live<physfix::PhysTransform2D>(*sceneObject)) {
    own2D->Initialize();
    own2D->position = {position.x, position.y};
    // A 2D transform keeps x and y and only the turn about z; the rest of the pose is dropped.
    own2D->rotation = rotation.EulerAngles().z;
    for (physfix::PhysTransform2D* t : LiveInChildren<physfix::PhysTransform2D>(*sceneObject))
      if (t != own2D) t->Initialize();
  }
}

void PhysicsSyncNetManager::PhysicsUpdate() {
  if (world_ == nullptr) {
    spdlog::error("PhysicsSyncNetManager: no deterministic world to step");
    return;
  }
  // No elapsed time is passed in: the step length is the locked one set in Awake, so the simulated
  // time depends on the number of calls and not on the frame rate.
  world_->UpdateStep();
}

engine::GameObject* PhysicsSyncNetManager::GetPhysicsSyncNetObject(const std::string& name) const {
  const auto found = physicsObjectDic_.find(name);
  // Null stands both for an unknown name and for a clone that has since been destroyed. In the
  // second case the entry remains, so CanAdd keeps refusing the name until Close.
  return found == physicsObjectDic_.end() ? nullptr : found->second.Get();
}

physfix::PhysRigidBody* PhysicsSyncNetManager::GetPhysicsSyncNetRigidBody(const std::string& name) const {
  engine::GameObject* clone = GetPhysicsSyncNetObject(name);
  return clone != nullptr ? Live<physfix::PhysRigidBody>(*clone) : nullptr;
}

void PhysicsSyncNetManager::RestoreEnginePhysics(const engine::GameObject& clone, engine::GameObject& source,
                                                 bool useGravity) {
  const engine::Vector3 s = clone.GetTransform()->LocalScale();
  // Dividing by a zero scale would give the source an infinite shape: that component stays away.
  const auto skip = [&clone](const char* kind) {
    spdlog::error("取 {}: a zero scale, the {} is not restored", clone.GetName(), kind);
  };
  if (const auto* d = Live<physfix::PhysSphereCollider>(clone)) {
    if (Largest(s) == 0.0f) {
      skip("sphere collider");
    } else {
      auto* e = source.AddComponent<engine::SphereCollider>();
      e->SetTrigger(d->IsTrigger());
      e->SetCenter(AsText(d->Center()));
      e->SetRadius(AsText(d->Radius()) / Largest(s));
    }
  }
  if (const auto* d = Live<physfix::PhysCapsuleCollider>(clone)) {
    // Both divisors are tested before the component is added, so a skipped capsule leaves nothing
    // half set on the source.
    if (LargerXZ(s) == 0.0f || s.y == 0.0f) {
      skip("capsule collider");
    } else {
      auto* e = source.AddComponent<engine::CapsuleCollider>();
      e->SetTrigger(d->IsTrigger());
      e->SetCenter(AsText(d->Center()));
      e->SetRadius(AsText(d->Radius()) / LargerXZ(s));
      e->SetHeight(AsText(d->Length()) / s.y * 2.0f);
    }
  }
  if (const auto* d = Live<physfix::PhysBoxCollider>(clone)) {
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) {
      skip("box collider");
    } else {
      auto* e = source.AddComponent<engine::BoxCollider>();
      e->SetTrigger(d->IsTrigger());
      e->SetCenter(AsText(d->Center()));
      const engine::Vector3 size = AsText(d->Size());
      e->SetSize({size.x / s.x, size.y / s.y, size.z / s.z});
    }
  }
  // Nothing in a rigid body depends on the scale, so it is restored even when a collider was
  // skipped.
  if (const auto* d = Live<physfix::PhysRigidBody>(clone)) {
    auto* e = source.AddComponent<engine::Rigidbody>();
    e->SetMass(AsText(d->Mass()));
    e->SetDrag(AsText(d->Drag()));
    e->SetAngularDrag(AsText(d->AngularDrag()));
    e->SetUseGravity(useGravity);
    e->SetKinematic(d->IsKinematic());
    e->SetInterpolation(ToEngine(d->Interpolation()));
    e->SetConstraints(static_cast<engine::RigidbodyConstraints>(d->Constraints()));
  }
}

void PhysicsSyncNetManager::Close() {
  // Makes a second Close do nothing, so components are not added to the sources twice.
  if (!init_) return;
  init_ = false;
  for (const auto& [name, clone] : physicsObjectDic_) {
    spdlog::info("取{}", name);
    const auto source = enginePhysicsObjectDic_.find(name);
    // Passes over clones that came from templates, and pairs of which either object is already
    // gone.
    if (source == enginePhysicsObjectDic_.end() || clone.Get() == nullptr || source->second.Get() == nullptr)
      continue;
    // Reads the clone's deterministic components, so it has to happen before the clones are
    // destroyed below.
    RestoreEnginePhysics(*clone.Get(), *source->second.Get(), useGravity);
  }
  if (world_ != nullptr) world_->ClearWorld();
  // Inactive clones too: left behind they would come back with no world under them.
  for (engine::Transform* child : GetGameObject()->GetTransform()->Children())
    engine::Object::Destroy(child->GetGameObject());
  // Frees the names, so the same objects can be added again after the next Init.
  physicsObjectDic_.clear();
  enginePhysicsObjectDic_.clear();
}

}  // namespace FrameSync
