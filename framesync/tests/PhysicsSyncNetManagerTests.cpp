/*
 * Checks how scene objects with engine colliders are converted into clones in a deterministic
 * physics world and converted back. A test finishes the configuration while the manager's object
 * is inactive, then calls Start to activate it and Init to let objects be added. PhysicsUpdate
 * steps the world, and Close empties it, returns the engine components and removes the clones.
 * Clones are children of the manager's object, so its child count tells how many exist. Removed
 * objects and components go away with the next engine frame, which is why several tests step the
 * engine before they look.
 */
#include "framesync/physics/PhysicsSyncNetManager.h"

#include <gtest/gtest.h>

#include "framesync/physics/ScenePhysicalSyncNetObjectManager.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysMaterial.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysSceneTypes.h"
#include "platform/physfix/scene/PhysTransform.h"

namespace FrameSync {
namespace {

using physfix::PhysFixed;

// The clone template every conversion starts from: every deterministic component once.
std::shared_ptr<engine::Prefab> SyncTemplate() {
  // A conversion removes what the source object doesn't need, so every collider kind has to be
  // here. The components carry no values; sizes come from the converted object. The root name is
  // also a lookup name in the Init and Close test.
  engine::PrefabNode root;
  root.name = "SyncPhysicsObj";
  for (const char* type :
       {"PhysTransform", "PhysSphereCollider", "PhysCapsuleCollider", "PhysBoxCollider", "PhysRigidBody"})
    root.components.push_back({type, {}});
  return std::make_shared<engine::Prefab>("SyncPhysicsObj", root);
}

// Leaves the manager configured but inactive, so each test chooses its settings before calling
// Start.
class PhysicsSyncNetManagerTest : public testing_support::FrameSyncFixture {
 protected:
  PhysicsSyncNetManagerTest() {
    // Comes first because the template names its components by text and can be instantiated only
    // once those names are registered.
    physfix::RegisterComponentTypes();
    managerObject = engine::GameObject::Create("PhysicsSyncNetManager");
    // Deactivated before the component is added, so that the manager does not start up without its
    // template and world settings.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<PhysicsSyncNetManager>();
    manager->syncPhysicsObjPre = SyncTemplate();
  }
  void Start(bool withWorld = true) {
    // Must be set before the activation below. It switches only the 3D world; a test that wants no
    // world at all also turns physics2DEnabled off.
    manager->customConfig.physics3DEnabled = withWorld;
    managerObject->SetActive(true);
  }
  // A scene object under a parent of scale `parentScale`.
  static engine::GameObject* SceneObject(const char* name, engine::Vector3 parentScale) {
    // The scale sits on the parent, so a conversion that read only the object's own local scale
    // would give wrong sizes.
    engine::GameObject* parent = engine::GameObject::Create(std::string(name) + "Parent");
    parent->GetTransform()->SetLocalScale(parentScale);
    engine::GameObject* object = engine::GameObject::Create(name, parent->GetTransform());
    object->GetTransform()->SetPosition({1, 2, 3});
    return object;
  }
  // Counts inactive clones too, and after Close still counts the old ones until a frame has run.
  [[nodiscard]] std::size_t Clones() const { return managerObject->GetTransform()->Children().size(); }

  engine::GameObject* managerObject = nullptr;
  PhysicsSyncNetManager* manager = nullptr;
};

TEST_F(PhysicsSyncNetManagerTest, ABoxOnlyObjectKeepsOnlyItsBoxAndGetsItBackOnClose) {
  Start();
  manager->Init();
  engine::GameObject* wall = SceneObject("Wall", {2, 1, 1});
  wall->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 1});
  engine::GameObject* clone = manager->AddSyncPhysicsObjectByEnginePhysics(wall, "");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetName(), "Wall");
  EXPECT_TRUE(Logged("存Wall"));
  engine.Step(0.02f);  // removed components are gone by the next frame
  EXPECT_EQ(wall->GetComponent<engine::BoxCollider>(), nullptr);
  // The box is the one collider left of the template's three. The rigid body is gone as well,
  // because the wall has no engine Rigidbody.
  EXPECT_EQ(clone->GetComponents<physfix::PhysCollider>().size(), 1u);
  EXPECT_EQ(clone->GetComponent<physfix::PhysRigidBody>(), nullptr);
  const auto* box = clone->GetComponent<physfix::PhysBoxCollider>();
  ASSERT_NE(box, nullptr);
  // Size times real scale, axis by axis: (1, 4, 1) * (2, 1, 1) = (2, 4, 1).
  EXPECT_EQ(box->Size(),
            (physfix::PhysVector3{PhysFixed::FromInt(2), PhysFixed::FromInt(4), PhysFixed::FromInt(1)}));
  // An object without a rigid body component still counts as a body in the world.
  EXPECT_EQ(manager->WorldManager()->World().BodyCount(), 1u);
  EXPECT_EQ(manager->GetPhysicsSyncNetObject("Wall"), clone);
  EXPECT_EQ(manager->GetPhysicsSyncNetRigidBody("Wall"), nullptr);
  EXPECT_EQ(manager->GetPhysicsSyncNetObject("Goal"), nullptr);

  manager->Close();
  const auto* restored = wall->GetComponent<engine::BoxCollider>();
  ASSERT_NE(restored, nullptr);
  EXPECT_FLOAT_EQ(restored->GetSize().y, 4.0f);
  // Restoring divides by the same scale: 2 / 2 = 1 on x. Without that, each conversion and return
  // would enlarge the collider.
  EXPECT_FLOAT_EQ(restored->GetSize().x, 1.0f);
  // The world is empty as soon as Close returns, while the clone objects need the frame below to
  // disappear.
  EXPECT_EQ(manager->WorldManager()->World().BodyCount(), 0u);
  engine.Step(0.02f);
  EXPECT_EQ(Clones(), 0u);
}

TEST_F(PhysicsSyncNetManagerTest, ShapesScaleByTheRealScaleAndComeBackDivided) {
  Start();
  manager->Init();
  engine::GameObject* post = SceneObject("Post", {1, 3, 1});
  post->AddComponent<engine::CapsuleCollider>()->SetHeight(2.0f);
  engine::GameObject* ball = SceneObject("Ball", {2, 1, 4});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  rb->SetMass(0.45f);
  rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
  manager->useGravity = false;
  engine::GameObject* postClone = manager->AddSyncPhysicsObjectByEnginePhysics(post, "Post");
  engine::GameObject* ballClone = manager->AddSyncPhysicsObjectByEnginePhysics(ball, "Ball");
  // Height 2 times the y scale 3 is 6, and Length holds half of it, 3.
  EXPECT_EQ(postClone->GetComponent<physfix::PhysCapsuleCollider>()->Length(), PhysFixed::FromInt(3));
  // A sphere has one radius, so the largest scale counts: 0.5 * 4 = 2. Close divides by the same 4
  // to get back to 0.5.
  EXPECT_EQ(ballClone->GetComponent<physfix::PhysSphereCollider>()->Radius(), PhysFixed::FromInt(2));
  physfix::PhysRigidBody* body = manager->GetPhysicsSyncNetRigidBody("Ball");
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_EQ(body->Constraints(), physfix::kPhysFreezePositionY);
  // The world position is carried over as it is; the parent's scale of (2, 1, 4) must not multiply
  // it.
  EXPECT_EQ(body->Position(),
            (physfix::PhysVector3{PhysFixed::FromInt(1), PhysFixed::FromInt(2), PhysFixed::FromInt(3)}));
  // The template has no material component, so the conversion must have added this one.
  EXPECT_NE(ballClone->GetComponent<physfix::PhysMaterial>(), nullptr);
  manager->PhysicsUpdate();
  EXPECT_EQ(manager->WorldManager()->World().StepCount(), 1u);

  manager->Close();
  EXPECT_FLOAT_EQ(post->GetComponent<engine::CapsuleCollider>()->GetHeight(), 2.0f);
  EXPECT_FLOAT_EQ(ball->GetComponent<engine::SphereCollider>()->GetRadius(), 0.5f);
  // The Rigidbody is given back with its own mass, along with the collider.
  EXPECT_FLOAT_EQ(ball->GetComponent<engine::Rigidbody>()->GetMass(), 0.45f);
}

TEST_F(PhysicsSyncNetManagerTest, RefusalsCloneNothing) {
  Start();
  engine::GameObject* wall = SceneObject("Wall", {1, 1, 1});
  wall->AddComponent<engine::BoxCollider>();
  // Refused because Init has not run, although the manager is already active. The prefab route
  // below is refused for the same reason.
  EXPECT_EQ(manager->AddSyncPhysicsObjectByEnginePhysics(wall, "Wall"), nullptr);
  EXPECT_TRUE(Logged("添加对象失败，请先使用Init方法初始化PhysicsSyncNetManager"));
  EXPECT_EQ(manager->AddPhysicsSyncNetObjectByPrefab(SyncTemplate().get(), "Goal"), nullptr);
  manager->Init();
  ASSERT_NE(manager->AddPhysicsSyncNetObjectByPrefab(SyncTemplate().get(), "Goal"), nullptr);
  EXPECT_EQ(manager->AddSyncPhysicsObjectByEnginePhysics(wall, "Goal"), nullptr);  // the name is taken
  EXPECT_NE(wall->GetComponent<engine::BoxCollider>(), nullptr);
  // No frame has run since the refusals, so a clone that was made and then dropped would still be
  // counted. The single child is the accepted Goal.
  EXPECT_EQ(Clones(), 1u);
}

TEST_F(PhysicsSyncNetManagerTest, WithoutAWorldNothingIsAddedOrStepped) {
  manager->customConfig.physics2DEnabled = false;
  Start(false);
  manager->Init();
  // With both worlds switched off, Init leaves the world manager null. The add must then return
  // null, and PhysicsUpdate must return without touching a world.
  EXPECT_EQ(manager->WorldManager(), nullptr);
  EXPECT_EQ(manager->AddPhysicsSyncNetObjectByPrefab(SyncTemplate().get(), "Goal"), nullptr);
  manager->PhysicsUpdate();
  EXPECT_TRUE(Logged("no deterministic world"));
  EXPECT_EQ(Clones(), 0u);
}

TEST_F(PhysicsSyncNetManagerTest, InitAndCloseRunOnceEachAndCloseTakesInactiveClonesToo) {
  manager->preInitPrefabObjects = {{"MySoccerGoal_DP", SyncTemplate()}, {"", SyncTemplate()}};
  Start();
  manager->Init();
  manager->Init();
  EXPECT_EQ(Clones(), 2u);
  ASSERT_NE(manager->GetPhysicsSyncNetObject("SyncPhysicsObj"), nullptr);  // an empty name: the template's
  // An inactive clone must still be found by Close, or it would stay under the manager after the
  // frame below.
  manager->GetPhysicsSyncNetObject("SyncPhysicsObj")->SetActive(false);
  manager->Close();
  manager->Close();
  // One log entry per name shows that the second Close did no work.
  EXPECT_EQ(CountLogged("取MySoccerGoal_DP"), 1);
  EXPECT_EQ(CountLogged("取SyncPhysicsObj"), 1);
  engine.Step(0.02f);
  EXPECT_EQ(Clones(), 0u);
  // The manager can be opened again after Close. The names are free once more, so the same two
  // prefabs are accepted.
  manager->Init();  // new maps
  EXPECT_EQ(Clones(), 2u);
}

TEST_F(PhysicsSyncNetManagerTest, AZeroScaleIsNotRestored) {
  Start();
  manager->Init();
  // The y scale of 0 makes the converted box flat, and restoring would have to divide by that 0 to
  // recover the size.
  engine::GameObject* flat = SceneObject("Flat", {1, 0, 1});
  flat->AddComponent<engine::BoxCollider>();
  manager->AddSyncPhysicsObjectByEnginePhysics(flat, "Flat");
  // Lets the original collider disappear first, so the null below means that Close added no new
  // one.
  engine.Step(0.02f);
  manager->Close();
  EXPECT_EQ(flat->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(Logged("a zero scale, the box collider is not restored"));
}

TEST_F(PhysicsSyncNetManagerTest, ATemplateLoadedByPathJoinsTheWorldUnderItsName) {
  Start();
  manager->Init();
  // Held in a local variable because the script gets a plain pointer, and the template must
  // outlive the load calls.
  auto kept = SyncTemplate();
  SetGlobal("template", kept.get());
  ASSERT_EQ(Run("loads = 0\nUIChildResources = {}\n"
                "function UIChildResources.LoadNoParent(path)\n"
                "  loads = loads + 1\n"
                "  if path == 'Prefabs/Goal' then return template:Instantiate(nil) end\n"
                "end"),
            "");
  engine::GameObject* goal = manager->AddPhysicsSyncNetObjectByPrefabPath("Prefabs/Goal", "Goal");
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(manager->GetPhysicsSyncNetObject("Goal"), goal);
  // The loader instantiates with no parent, so the manager itself must have moved the object under
  // its own.
  EXPECT_EQ(goal->GetTransform()->Parent(), managerObject->GetTransform());
  EXPECT_EQ(Clones(), 1u);

  EXPECT_EQ(manager->AddPhysicsSyncNetObjectByPrefabPath("Prefabs/Goal", "Goal"), nullptr);  // the name is taken
  EXPECT_EQ(manager->AddPhysicsSyncNetObjectByPrefabPath("Prefabs/Nothing", "Other"), nullptr);
  EXPECT_TRUE(Logged("UIChildResources.LoadNoParent gave no scene object for \"Prefabs/Nothing\""));
  // Of the three calls so far, the first and the one with the unknown path reached the loader.
  EXPECT_EQ(Run("return loads"), "2");  // a taken name loads nothing
  EXPECT_EQ(Run("return m == nil and PhysicsSyncNetManager.instance:AddPhysicsSyncNetObjectByPrefabPath('Prefabs/Goal', 'Goal2').name"),
            "Goal2");
  EXPECT_EQ(Clones(), 2u);
}

TEST_F(PhysicsSyncNetManagerTest, ScriptsDriveTheManagerAndTheSceneList) {
  Start();
  engine::GameObject* wall = SceneObject("Wall", {1, 1, 1});
  wall->AddComponent<engine::BoxCollider>();
  auto* list = engine::GameObject::Create("Scene")->AddComponent<ScenePhysicalSyncNetObjectManager>();
  // Holds a repeated name and a null object on purpose. Looking up "Wall" must give the first
  // match, and listing must keep all three entries.
  list->physicsSyncNetObjects = {{"Wall", wall}, {"Other", nullptr}, {"Wall", managerObject}};
  SetGlobal("list", list);
  // The rows run in order as one script session: the first sets the global m for the later ones,
  // and the last closes the manager. The row that clears all[1] shows that the returned table is
  // separate from the list, whose length stays 3.
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"m = PhysicsSyncNetManager.instance; m:Init(); return m.useGravity", "true"},
      {"return m:AddSyncPhysicsObjectByEnginePhysics(list:GetGameObject('Wall'), 'Wall').name", "Wall"},
      {"return m:GetPhysicsSyncNetObject('Wall') ~= nil and m:GetPhysicsSyncNetObject('Nope') == nil",
       "true"},
      {"m:PhysicsUpdate(); m:PhysicsUpdate(); return #list:GetAllGameObject()", "3"},
      {"local all = list:GetAllGameObject(); all[1] = nil; return #list.physicsSyncNetObjects", "3"},
      {"return list:GetAllGameObject()[3].gameObject.name", "PhysicsSyncNetManager"},
      {"m:Close(); return m:GetPhysicsSyncNetObject('Wall') == nil", "true"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  // Both PhysicsUpdate calls were counted, and the step count outlives Close.
  EXPECT_EQ(manager->WorldManager()->World().StepCount(), 2u);
  EXPECT_NE(wall->GetComponent<engine::BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace FrameSync
