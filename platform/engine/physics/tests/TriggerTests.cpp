/*
 * Checks trigger reports and the velocity given by added forces, both of which happen in the
 * physics step. The fixture has a trigger box at the origin whose receiver records who is inside
 * and a journal of enters and exits. Tests move, disable, destroy or reparent colliders, call
 * Step, and compare the lists. The area has no body of its own, so a report depends on the other
 * collider having one attached.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

// Keeps the objects inside its trigger as the shot check area does: one entry per collider.
class AreaList : public Behaviour, public TriggerReceiver {
 public:
  std::vector<std::string> inside;
  // Keeps the whole sequence, so a repeated enter shows up even when the final contents look
  // right.
  std::vector<std::string> journal;
  void OnTriggerEnter(Collider& other) override {
    inside.push_back(other.GetGameObject()->GetName());
    journal.push_back("enter " + other.GetGameObject()->GetName());
  }
  void OnTriggerExit(Collider& other) override {
    std::erase(inside, other.GetGameObject()->GetName());
    journal.push_back("exit " + other.GetGameObject()->GetName());
  }
};

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("area");
    auto* box = go->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    // Reaches from -2 to 2 on x and z, so a role at x = 1 is inside and one at 5 or 9 is well out.
    box->SetSize({4, 2, 4});
    area = go->AddComponent<AreaList>();
  }
  // A role with a capsule and, when asked, a kinematic body, standing at x.
  GameObject* Role(const char* name, float x, bool body = true) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition({x, 0, 0});
    go->AddComponent<CapsuleCollider>();
    if (body) go->AddComponent<Rigidbody>()->SetKinematic(true);
    return go;
  }
  // The tests count on each call running one fixed step, and with it one physics step.
  void Step() { engine.Step(0.02f); }
  Engine engine;
  AreaList* area = nullptr;
};

TEST_F(TriggerTest, EnterOnTheStepTheyTouchAndExitOnTheStepTheyPart) {
  GameObject* role = Role("role", 5);
  Step();
  EXPECT_TRUE(area->inside.empty());
  role->GetTransform()->SetPosition({1, 0, 0});
  // Moving a transform reports nothing by itself; pairs are compared only when the scene steps.
  EXPECT_TRUE(area->inside.empty());  // reported by the physics step, not at once
  Step();
  EXPECT_EQ(area->inside, std::vector<std::string>{"role"});
  Step();
  EXPECT_EQ(area->journal.size(), 1u);  // once per touching
  role->GetTransform()->SetPosition({5, 0, 0});
  Step();
  EXPECT_TRUE(area->inside.empty());
  EXPECT_EQ(area->journal, (std::vector<std::string>{"enter role", "exit role"}));
}

TEST_F(TriggerTest, OnlyPairsWithARigidBodyReportAndEachColliderCountsOnce) {
  Role("bare", 0, false);  // no body on either side: nothing
  GameObject* twin = Role("twin", 0);
  twin->AddComponent<SphereCollider>();  // a second collider of the same object
  Step();
  // Pairs are between colliders, not objects, so the twin's capsule and sphere each bring an
  // enter.
  EXPECT_EQ(area->inside, (std::vector<std::string>{"twin", "twin"}));

  // The body's object hears of its children's colliders too.
  GameObject* parent = GameObject::Create("carrier");
  // Starts far outside the area, so the first step finds no pair and the later move makes one.
  parent->GetTransform()->SetPosition({0, 0, 30});
  parent->AddComponent<Rigidbody>();
  auto* carried = parent->AddComponent<AreaList>();
  GameObject* foot = GameObject::Create("foot", parent->GetTransform());
  foot->AddComponent<SphereCollider>();
  Step();
  parent->GetTransform()->SetPosition({0, 0, 0});
  Step();
  // The collider is on the child, the body and this receiver on the parent: the report goes up to
  // the body's object.
  EXPECT_EQ(carried->inside, std::vector<std::string>{"area"});
  // The area is handed the collider that touched it, so it sees the child's name and not the
  // carrier's.
  EXPECT_EQ(area->inside.back(), "foot");
}

TEST_F(TriggerTest, TheAttachedBodyFollowsAddedAndDestroyedBodiesAndNewParents) {
  GameObject* role = Role("role", 0, false);
  auto* capsule = role->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->GetAttachedRigidbody(), nullptr);
  auto* own = role->AddComponent<Rigidbody>();
  EXPECT_EQ(capsule->GetAttachedRigidbody(), own);
  // Immediate, so the next line can check the collider without a step.
  Object::DestroyImmediate(own);
  EXPECT_EQ(capsule->GetAttachedRigidbody(), nullptr);

  GameObject* carrier = GameObject::Create("carrier");
  auto* carried = carrier->AddComponent<Rigidbody>();
  // With no body of its own, the capsule takes the one on its new parent.
  role->GetTransform()->SetParent(carrier->GetTransform());
  EXPECT_EQ(capsule->GetAttachedRigidbody(), carried);
  role->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(capsule->GetAttachedRigidbody(), nullptr);
  Step();
  // The role stands within the area, so only the lack of a body keeps it silent.
  EXPECT_TRUE(area->inside.empty());  // no body on either side any more
}

TEST_F(TriggerTest, DisablingOrDestroyingEndsThePairWithAnExit) {
  GameObject* a = Role("a", 0);
  GameObject* b = Role("b", 0.5f);
  Step();
  ASSERT_EQ(area->inside.size(), 2u);
  a->GetComponent<CapsuleCollider>()->SetEnabled(false);
  // No step has run since the collider was disabled: the exit is reported during the disabling
  // itself.
  EXPECT_EQ(area->inside, std::vector<std::string>{"b"});
  Object::Destroy(b);
  Step();
  EXPECT_TRUE(area->inside.empty());
  // The old pair ended, so touching again counts as new and brings another enter.
  a->GetComponent<CapsuleCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(area->inside, std::vector<std::string>{"a"});

  // A failing receiver is logged; the others still hear.
  class Failing : public Behaviour, public TriggerReceiver {
   public:
    void OnTriggerExit(Collider&) override { throw std::runtime_error("exit failed"); }
  };
  // Added after the enter, on the same object as the list, so both receivers are due the coming
  // exit.
  area->GetGameObject()->AddComponent<Failing>();
  testing_support::LogCapture capture;
  a->GetTransform()->SetPosition({9, 0, 0});
  Step();
  // The list was emptied, so the exception did not stop the exit from reaching it or escape the
  // step.
  EXPECT_TRUE(area->inside.empty());
  EXPECT_NE(capture.Text().find("exit failed"), std::string::npos);
}

TEST_F(TriggerTest, WithoutAutoSimulationOnlySimulateSteps) {
  // The engine still steps, but leaves physics out until Simulate is called.
  Physics::SetAutoSimulation(false);
  Role("role", 0);
  Step();
  EXPECT_TRUE(area->inside.empty());
  Physics::Simulate(0.0165f);
  EXPECT_EQ(area->inside.size(), 1u);
}

// Traces one force of each mode through a single step, then checks that frozen axes and kinematic
// bodies take none.
TEST(Rigidbody, AddedForcesBecomeVelocityAtTheNextStepByTheirMode) {
  Engine engine;
  auto* body = GameObject::Create("ball")->AddComponent<Rigidbody>();
  body->SetMass(2);
  body->SetMass(0);  // ignored
  EXPECT_EQ(body->GetMass(), 2.0f);
  body->SetVelocity({10, 3, -5});
  body->AddForce({100, 0, 0});                                // x 0.02 / 2
  body->AddForce({0, 10, 0}, ForceMode::Acceleration);        // x 0.02
  body->AddForce({0, 0, 4}, ForceMode::Impulse);              // / 2
  body->AddForce({1, 1, 1}, ForceMode::VelocityChange);
  EXPECT_EQ(body->GetVelocity(), (Vector3{10, 3, -5}));  // not before the step
  engine.Step(0.02f);
  // On x, 10 + 100 x 0.02 / 2 + 1 = 12; on y, 3 + 10 x 0.02 + 1 = 4.2; on z, -5 + 4 / 2 + 1 = -2.
  EXPECT_TRUE(testing_support::Near(body->GetVelocity(), {12, 4.2f, -2}));
  // The pending sums were cleared by the first step, so a second adds nothing.
  engine.Step(0.02f);
  EXPECT_TRUE(testing_support::Near(body->GetVelocity(), {12, 4.2f, -2}));  // nothing integrates
  EXPECT_EQ(body->GetTransform()->Position(), Vector3{});

  // Only the position flag matters to AddForce's result: y stays at 4.2 while x and z gain 1.
  body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  body->AddForce({1, 1, 1}, ForceMode::VelocityChange);
  engine.Step(0.02f);
  EXPECT_TRUE(testing_support::Near(body->GetVelocity(), {13, 4.2f, -1}));
  body->SetKinematic(true);
  // Dropped at the call, not held until the body stops being kinematic.
  body->AddForce({1, 1, 1}, ForceMode::VelocityChange);
  engine.Step(0.02f);
  EXPECT_TRUE(testing_support::Near(body->GetVelocity(), {13, 4.2f, -1}));
}

}  // namespace
}  // namespace engine
