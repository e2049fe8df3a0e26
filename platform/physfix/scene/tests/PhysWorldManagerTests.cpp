/*
 * Runs small scenes of engine objects through a PhysWorldManager and checks that components,
 * engine transforms and the deterministic world agree. The fixture's helpers set up an object
 * first and hand its collider to the manager last; UpdateStep then moves the world, and contacts
 * come back through a recorder that journals them in order. Other tests skip the stepping and read
 * world state by id, before and after colliders leave or the world is cleared. Tests outside the
 * fixture build what they need themselves, since two of them check what happens when a manager is
 * destroyed.
 */
#include "platform/physfix/scene/PhysWorldManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysCollision.h"
#include "platform/physfix/scene/PhysMaterial.h"
#include "platform/physfix/scene/PhysRaycast.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysSceneTypes.h"
#include "platform/physfix/scene/PhysTransform.h"
#include "platform/physfix/scene/PhysTransform2D.h"
#include "platform/physfix/scene/SyncedBehaviour.h"

namespace physfix {
namespace {

PhysFixed Int(std::int64_t n) { return PhysFixed::FromInt(n); }
PhysFixed Ratio(std::int64_t n, std::int64_t d) { return PhysFixed::FromRatio(n, d); }

// Writes "<object>:<callback>:<other object>" for every synced callback it gets.
class ContactRecorder : public SyncedBehaviour {
 public:
  std::vector<std::string> journal;
  // Copies, because the reference passed to the hook belongs to the caller and the tests read the
  // contacts after stepping has finished.
  std::vector<PhysCollision> enters;
  // Optional extra action for a test. Calling an empty std::function throws, so the hook checks it
  // first.
  std::function<void()> onEnter;

  void OnSyncedCollisionEnter(const PhysCollision& c) override {
    Note("Enter", c.gameObject);
    enters.push_back(c);
    // Runs last, so the journal and the copy are already in place if the action throws.
    if (onEnter) onEnter();
  }
  void OnSyncedCollisionExit(const PhysCollision& c) override { Note("Exit", c.gameObject); }
  void OnSyncedTriggerEnter(PhysCollider& other) override { Note("TriggerEnter", other.GetGameObject()); }
  void OnSyncedTriggerExit(PhysCollider& other) override { Note("TriggerExit", other.GetGameObject()); }

 private:
  // Names the recorder's own object first, so a touch reads differently from its two sides:
  // "Ball:Enter:Ground" on the ball, "Ground:Enter:Ball" on the ground.
  void Note(const char* what, const engine::GameObject* other) {
    journal.push_back(GetGameObject()->GetName() + ":" + what + ":" + other->GetName());
  }
};

// Holds one engine and one manager per test. Stay hooks are not overridden by the recorder, so a
// lasting touch adds nothing to a journal and whole journals can be compared.
class PhysWorldManagerTest : public ::testing::Test {
 protected:
  // Declared before the manager, so it is built first and destroyed last. The manager hands
  // settings back to components when it dies, which needs the engine's objects to be still there.
  engine::Engine engine;
  PhysWorldManager manager{PhysConfig{}};

  // The box is 2 high and centred at y = -1, which puts its top at y = 0: a resting ball's centre
  // then sits at exactly its radius. It gets no PhysRigidBody, so it stays static and contacts
  // with it carry a null rigidbody.
  engine::GameObject* Ground() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->GetTransform()->SetPosition({0, -1, 0});
    auto* box = ground->AddComponent<PhysBoxCollider>();
    box->SetSize({Int(40), Int(2), Int(40)});
    manager.AddBody(*box);
    return ground;
  }

  // The engine position is set before PhysTransform initialises, so the body starts where the test
  // asked. AddBody comes after the mass and radius, so the world receives the finished settings.
  engine::GameObject* Ball(engine::Vector3 at) {
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->GetTransform()->SetPosition(at);
    ball->AddComponent<PhysTransform>()->Initialize();
    ball->AddComponent<PhysRigidBody>()->SetMass(Ratio(45, 100));
    auto* sphere = ball->AddComponent<PhysSphereCollider>();
    sphere->SetRadius(Ratio(1, 4));
    manager.AddBody(*sphere);
    return ball;
  }
};

TEST_F(PhysWorldManagerTest, StepsMoveTheSceneAndCallSyncedBehaviours) {
  engine::GameObject* ground = Ground();
  auto* groundRecorder = ground->AddComponent<ContactRecorder>();
  engine::GameObject* ball = Ball({2, 1, 0});
  auto* ballRecorder = ball->AddComponent<ContactRecorder>();
  // Long enough for the ball to fall from y = 1 and settle on the ground.
  for (int i = 0; i < 60; ++i) manager.UpdateStep();

  EXPECT_TRUE(engine::testing_support::Near(ball->GetTransform()->Position(), {2, 0.25f, 0}, 0.01f));
  // One entry after 60 steps also shows that the touch does not flicker: a break while resting
  // would have added an Exit and a second Enter.
  ASSERT_EQ(ballRecorder->journal, std::vector<std::string>{"Ball:Enter:Ground"});
  EXPECT_EQ(groundRecorder->journal, std::vector<std::string>{"Ground:Enter:Ball"});
  const PhysCollision& hit = ballRecorder->enters.front();
  EXPECT_EQ(hit.collider, ground->GetComponent<PhysBoxCollider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.contacts[0].normal, PhysVector3::kUp) << "from the ground toward the ball";
  EXPECT_NEAR(hit.contacts[0].point.y.AsDouble(), 0.0, 0.01);
  // Relative velocity is the other object's minus the receiver's own: zero minus a downward speed
  // gives a positive y.
  EXPECT_GT(hit.relativeVelocity.y.raw, 0) << "the ground comes up at the falling ball";
  const PhysCollision& seen = groundRecorder->enters.front();
  EXPECT_EQ(seen.rigidbody, ball->GetComponent<PhysRigidBody>());
  EXPECT_EQ(seen.transform, ball->GetComponent<PhysTransform>());
  // Both sides get the same contact with the normal mirrored, so it points from the other object
  // toward the receiver.
  EXPECT_EQ(seen.contacts[0].normal, -PhysVector3::kUp);

  // Lifting the ball off ends the touch.
  ball->GetComponent<PhysTransform>()->SetPosition({Int(2), Int(3), Int(0)});
  // The engine transform follows SetPosition at once, without waiting for a step.
  EXPECT_TRUE(engine::testing_support::Near(ball->GetTransform()->Position(), {2, 3, 0}));
  // The Exit needs a step, because touches are compared and reported there and not when a pose is
  // written.
  manager.UpdateStep();
  EXPECT_EQ(ballRecorder->journal.back(), "Ball:Exit:Ground");
}

// Follows the settings through three stages: set on the components, moved into the world by
// AddBody, and copied back by ClearWorld. While an object is in the world, the world's copy is the
// one that counts.
TEST_F(PhysWorldManagerTest, SettingsLiveInTheWorldWhileInItAndComeBack) {
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->SetLayer(9);
  auto* body = ball->AddComponent<PhysRigidBody>();
  body->SetDrag(Ratio(1, 2));
  body->SetConstraints(kPhysFreezePositionX);
  auto* material = ball->AddComponent<PhysMaterial>();
  material->restitution = Ratio(7, 10);
  auto* sphere = ball->AddComponent<PhysSphereCollider>();
  sphere->SetMaterial(material);
  sphere->SetTrigger(true);
  const PhysColliderId id = manager.AddBody(*sphere);
  // Adding a collider twice hands back the existing id and makes no second entry.
  EXPECT_EQ(manager.AddBody(*sphere), id) << "already in";

  const PhysColliderState& state = *manager.World().Collider(id);
  EXPECT_EQ(state.layer, 9);
  EXPECT_TRUE(state.IsTrigger());
  EXPECT_EQ(state.surface.restitution, Ratio(7, 10));
  const PhysBodyState& bodyState = *manager.World().Body(body->Id());
  EXPECT_EQ(bodyState.motion, PhysMotion::Dynamic);
  EXPECT_EQ(bodyState.constraints, kPhysFreezePositionX);
  sphere->SetRadius(Int(2));
  body->SetKinematic(true);
  EXPECT_EQ(manager.World().Collider(id)->size.x, Int(2)) << "setters write the world";
  EXPECT_EQ(manager.World().Body(body->Id())->motion, PhysMotion::Kinematic);
  body->SetVelocity({Int(1), Int(0), Int(0)});
  // Writes behind the component's back. A getter that answered from a value cached in the
  // component would still say 1/2.
  manager.World().Body(body->Id())->drag = Int(3);  // as a restored snapshot would
  EXPECT_EQ(body->Drag(), Int(3)) << "getters read the world";
  sphere->SetEnabled(false);
  EXPECT_FALSE(manager.World().Collider(id)->IsEnabled());

  // Clearing must copy the current world values out before dropping them: the checks below expect
  // drag 3 and radius 2, not the 1/2 and the default from before.
  manager.ClearWorld();
  EXPECT_EQ(manager.World().BodyCount(), 0u);
  EXPECT_TRUE(sphere->Id().IsNone());
  EXPECT_EQ(sphere->Radius(), Int(2));
  EXPECT_EQ(body->Drag(), Int(3));
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(body->Velocity(), PhysVector3::kZero) << "velocities exist only in a world";
}

// Colliders on one game object hang on a single body. The body has to outlive the first one
// removed and go with the last, whichever way they leave.
TEST_F(PhysWorldManagerTest, ObjectsShareOneBodyAndLeaveWithTheirLastCollider) {
  engine::GameObject* goal = engine::GameObject::Create("Goal");
  goal->GetTransform()->SetPosition({5, 0, 0});
  auto* post = goal->AddComponent<PhysCapsuleCollider>();
  auto* bar = goal->AddComponent<PhysBoxCollider>();
  manager.AddBody(*post);
  manager.AddBody(*bar);
  EXPECT_EQ(manager.World().BodyCount(), 1u);
  EXPECT_EQ(manager.World().Body(manager.World().BodyOf(post->Id()))->position,
            (PhysVector3{Int(5), Int(0), Int(0)}))
      << "a static object without PhysTransform starts from its engine pose";
  // Destroying the component takes its collider out of the world without a call to RemoveBody; the
  // post still holds the body.
  engine::Object::Destroy(bar);
  EXPECT_EQ(manager.World().ColliderCount(), 1u);
  manager.RemoveBody(*post);
  EXPECT_EQ(manager.World().BodyCount(), 0u);
  EXPECT_EQ(manager.FindCollider(post->Id()), nullptr);
}

// The ray starts at y = 10 and meets the ball's top at 3 + 1/4, so the distance is 10 - 3.25 =
// 6.75, or 27/4. The ground at distance 10 is also in reach, so this checks that the nearest hit
// wins. No step runs before the cast.
TEST_F(PhysWorldManagerTest, RaycastAnswersWithComponents) {
  Ground();
  engine::GameObject* ball = Ball({0, 3, 0});
  const auto hit = PhysRaycast::Raycast(manager, {Int(0), Int(10), Int(0)}, -PhysVector3::kUp, Int(20));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ball->GetComponent<PhysSphereCollider>());
  EXPECT_EQ(hit->rigidbody, ball->GetComponent<PhysRigidBody>());
  EXPECT_EQ(hit->transform, ball->GetComponent<PhysTransform>());
  EXPECT_EQ(hit->distance, Ratio(27, 4));
  EXPECT_FALSE(PhysRaycast::Raycast(manager, {Int(0), Int(10), Int(0)}, PhysVector3::kUp, Int(20)));
}

TEST_F(PhysWorldManagerTest, FailingCallbacksAreIsolatedAndCannotStepAgain) {
  Ground();
  engine::GameObject* ball = Ball({0, 0.5f, 0});
  auto* failing = ball->AddComponent<ContactRecorder>();
  // Tries both things a callback must not get away with: stepping the world from inside a step,
  // and letting an exception escape to the behaviours after it.
  failing->onEnter = [&] {
    manager.UpdateStep();
    throw std::runtime_error("boom");
  };
  auto* second = ball->AddComponent<ContactRecorder>();
  engine::testing_support::LogCapture log;
  const std::uint64_t before = manager.World().StepCount();
  for (int i = 0; i < 20; ++i) manager.UpdateStep();
  // Counts the outer calls alone; a nested step that ran would make it 21 or more.
  EXPECT_EQ(manager.World().StepCount(), before + 20) << "the nested step was refused";
  // This recorder was added after the failing one, so its entry shows that the exception did not
  // stop the remaining calls.
  EXPECT_EQ(second->journal, std::vector<std::string>{"Ball:Enter:Ground"});
  EXPECT_NE(log.Text().find("boom"), std::string::npos);
  EXPECT_NE(log.Text().find("refused"), std::string::npos);
}

TEST_F(PhysWorldManagerTest, TriggersAndTwoDimensionalPoses) {
  engine::GameObject* gate = engine::GameObject::Create("Gate");
  auto* box = gate->AddComponent<PhysBoxCollider>();
  box->SetTrigger(true);
  manager.AddBody(*box);
  engine::GameObject* ball = Ball({0, 0, -3});
  // Without gravity the ball flies straight along z through the gate at the origin instead of
  // dropping below it.
  ball->GetComponent<PhysRigidBody>()->SetUseGravity(false);
  ball->GetComponent<PhysRigidBody>()->SetVelocity({Int(0), Int(0), Int(10)});
  auto* recorder = ball->AddComponent<ContactRecorder>();
  for (int i = 0; i < 50; ++i) manager.UpdateStep();
  // A trigger reports through the trigger hooks alone; a solid contact would show up here as an
  // Enter.
  EXPECT_EQ(recorder->journal, (std::vector<std::string>{"Ball:TriggerEnter:Gate", "Ball:TriggerExit:Gate"}));

  gate->GetTransform()->SetPosition({1.5f, 2, 7});
  gate->GetTransform()->SetEulerAngles({0, 0, 30});
  auto* flat = gate->AddComponent<PhysTransform2D>();
  // Initialize takes x, y and the turn about z from the engine pose; the z position of 7 has no
  // place in the 2D pose. The value 1.5 converts exactly, while the angle is compared with a
  // tolerance.
  flat->Initialize();
  EXPECT_EQ(flat->position, (PhysVector2{Ratio(3, 2), Int(2)}));
  EXPECT_NEAR(flat->rotation.AsDouble(), 30.0, 1e-4);
}

// The inner block ends the manager's life while the objects live on. Components must then drop
// their manager and ids, yet keep the last pose they had in the world.
TEST(PhysWorldManager, DestroyedFirstHandsComponentsTheirSettingsBack) {
  engine::Engine engine;
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  auto* transform = ball->AddComponent<PhysTransform>();
  auto* sphere = ball->AddComponent<PhysSphereCollider>();
  {
    PhysWorldManager manager{PhysConfig{}};
    manager.AddBody(*sphere);
    transform->SetPosition({Int(4), Int(0), Int(0)});
    manager.UpdateStep();
  }
  EXPECT_EQ(sphere->Manager(), nullptr);
  EXPECT_EQ(transform->Position(), (PhysVector3{Int(4), Int(0), Int(0)}));
  EXPECT_TRUE(transform->BodyId().IsNone());
}

// Managers nest: a newer one takes over as current, and its destruction gives the place back to
// the one before. The first check also needs earlier tests to have left no manager alive.
TEST(PhysWorldManager, CurrentIsTheNewestLiveManager) {
  EXPECT_EQ(PhysWorldManager::Current(), nullptr);
  PhysWorldManager first{PhysConfig{}};
  EXPECT_EQ(PhysWorldManager::Current(), &first);
  {
    PhysWorldManager second{PhysConfig{}};
    EXPECT_EQ(PhysWorldManager::Current(), &second);
  }
  EXPECT_EQ(PhysWorldManager::Current(), &first);
}

TEST(PhysSceneTypes, TemplatesCarryTheComponentsByName) {
  engine::Engine engine;
  // Has to come before Instantiate, since the template names its components by text and the types
  // must be known by then.
  RegisterComponentTypes();
  engine::PrefabNode root;
  root.name = "Synced";
  for (const char* type : {"PhysTransform", "PhysTransform2D", "PhysRigidBody", "PhysBoxCollider",
                           "PhysSphereCollider", "PhysCapsuleCollider", "PhysMaterial"})
    root.components.push_back({type, {}});
  engine::GameObject* object = engine::Prefab("Synced", root).Instantiate();
  EXPECT_NE(object->GetComponent<PhysTransform>(), nullptr);
  EXPECT_NE(object->GetComponent<PhysTransform2D>(), nullptr);
  EXPECT_NE(object->GetComponent<PhysRigidBody>(), nullptr);
  // Asking for the base type finds the box, sphere and capsule colliders together.
  EXPECT_EQ(object->GetComponents<PhysCollider>().size(), 3u);
  EXPECT_NE(object->GetComponent<PhysMaterial>(), nullptr);
}

}  // namespace
}  // namespace physfix
