#pragma once
// PhysicsSyncNetManager: the frame-sync path's deterministic physics world for the scene. Created
// from its configuration (a world exists only when 2D or 3D physics is on), it puts clones of
// scene objects into the world, either from templates or by moving a scene object's engine
// colliders and rigid body into deterministic ones on a clone of syncPhysicsObjPre, looks them up
// by name, and advances the world one locked step per PhysicsUpdate. Close gives the source objects
// their engine physics back, empties the world and destroys the clones (inactive ones too).
//
// Refusals, each logged, before anything is cloned: no world, not initialised (Init), a name
// already registered, a missing template (a template loaded by path is checked before it joins). Components a conversion removes are destroyed at once
// in effect: pending ones take no part in the world or in a restore. A restore skips a component
// whose scale divisor is 0. Clones are children of the manager's object. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physfix/PhysConfig.h"
#include "platform/physfix/PhysQuaternion.h"
#include "platform/physfix/scene/PhysWorldManager.h"

namespace physfix {
class PhysRigidBody;
}

namespace FrameSync {

class PhysicsSyncNetManager : public engine::Behaviour {
 public:
  struct PreInitObject {
    std::string name;
    std::shared_ptr<engine::Prefab> gameObject;
  };

  [[nodiscard]] static PhysicsSyncNetManager* instance() noexcept { return instance_; }

  // Editor fields, read when the component is created.
  physfix::PhysConfig customConfig;
  std::shared_ptr<engine::Prefab> syncPhysicsObjPre;
  std::vector<PreInitObject> preInitPrefabObjects;
  bool useGravity = true;

  [[nodiscard]] bool IsInit() const noexcept { return init_; }
  void Init();
  void Close();
  void PhysicsUpdate();
  engine::GameObject* AddPhysicsSyncNetObjectByPrefab(const engine::Prefab* prefab, std::string name);
  // The template at `path` as the scripts load it (UIChildResources.LoadNoParent(path): a fresh
  // instance with no parent) joins the world as a template's clone does; the loaded instance is the
  // clone. A refused name destroys the loaded instance; a load that gives no scene object is logged.
  engine::GameObject* AddPhysicsSyncNetObjectByPrefabPath(const std::string& path, std::string name);
  engine::GameObject* AddSyncPhysicsObjectByEnginePhysics(engine::GameObject* sceneObject, std::string name);
  [[nodiscard]] engine::GameObject* GetPhysicsSyncNetObject(const std::string& name) const;
  [[nodiscard]] physfix::PhysRigidBody* GetPhysicsSyncNetRigidBody(const std::string& name) const;
  // Every deterministic collider of the object and its children joins the manager's world as a
  // body, and the object's deterministic transforms start at the given pose.
  static void InitializeGameObject(engine::GameObject* sceneObject, const physfix::PhysVector3& position,
                                   const physfix::PhysQuaternion& rotation);

  // The world; null when the configuration asks for none.
  [[nodiscard]] physfix::PhysWorldManager* WorldManager() const noexcept { return world_.get(); }
  [[nodiscard]] const std::map<std::string, engine::Ref<engine::GameObject>>& physicsObjectDic()
      const noexcept {
    return physicsObjectDic_;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // False (logged) when a clone named `name` cannot be added now.
  [[nodiscard]] bool CanAdd(const std::string& name) const;
  engine::GameObject* Clone(const engine::Prefab& prefab, const std::string& name) const;
  static void MoveEnginePhysics(engine::GameObject& source, engine::GameObject& clone, engine::Vector3 scale,
                                bool useGravity);
  static void RestoreEnginePhysics(const engine::GameObject& clone, engine::GameObject& source,
                                   bool useGravity);

  static inline PhysicsSyncNetManager* instance_ = nullptr;
  std::unique_ptr<physfix::PhysWorldManager> world_;
  bool init_ = false;
  std::map<std::string, engine::Ref<engine::GameObject>> physicsObjectDic_;
  std::map<std::string, engine::Ref<engine::GameObject>> enginePhysicsObjectDic_;
};

}  // namespace FrameSync
