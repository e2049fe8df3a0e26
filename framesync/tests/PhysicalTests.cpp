/*
 * Checks how a body's velocity and position change over fixed physics steps, and how contacts,
 * axis locks and template values affect it. The motion tests set the body's public fields, advance
 * the engine through Steps and compare the outcome with sums worked out by hand. The expected
 * numbers rest on the order within a step: force, then air friction, then gravity, and last the
 * move with the new velocity. The collision tests call the enter and exit handlers directly, so
 * they need neither colliders nor frames.
 */
#include "framesync/Physical.h"

#include <gtest/gtest.h>

#include "framesync/bindings/FramesyncTypes.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace Custom::Physical {
namespace {

using engine::Vector3;
using engine::testing_support::Near;

// Serves both as the engine's fixed step and as the frame length. The two must stay equal, or
// Steps(n) would no longer run n physics steps and the closed formulas below would fail.
constexpr float kStep = 0.02f;
// Single-precision sums over a few dozen steps stay well inside this.
constexpr float kTolerance = 1e-4f;

class PhysicalTest : public ::testing::Test {
 protected:
  // Frames of kStep: exactly one physics step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kStep);
  }
  Physical* AddBody(const char* name) { return engine::GameObject::Create(name)->AddComponent<Physical>(); }

  // Static, because it is called while the fixture's members are still being initialised.
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.fixedDeltaTime = kStep;
    return config;
  }

  // Must stay declared before body: members are initialised in declaration order, and the
  // initialiser of body already creates a game object, which needs the engine.
  engine::Engine engine{Config()};
  Physical* body = AddBody("Body");
};

TEST_F(PhysicalTest, FallsFromRestWithAirFrictionBehindGravity) {
  Steps(1);
  EXPECT_NEAR(body->velocity.y, -0.1962f, 1e-6f);  // air friction leaves a zero component alone
  EXPECT_FLOAT_EQ(body->fdt, kStep);
  Steps(1);
  // The body now moves down, so friction acts upwards first: -0.1962 + 0.02 = -0.1762. Gravity
  // then takes off another 0.1962, giving -0.3724.
  EXPECT_NEAR(body->velocity.y, -0.3724f, 1e-6f);

  // After the first step each step adds -0.1962 + 0.02: v(n) = -0.1962 - 0.1762 (n - 1), y = sum v dt.
  Steps(38);
  const int n = 40;
  EXPECT_NEAR(body->velocity.y, -0.1962f - 0.1762f * (n - 1), kTolerance);
  // Each step moves with the velocity it has just computed, so the position is the sum of v(1) to
  // v(n) times the step. For n = 40 that is 0.02 * -(7.848 + 137.436), about -2.906.
  EXPECT_NEAR(body->GetTransform()->Position().y, kStep * (-0.1962f * n - 0.1762f * n * (n - 1) / 2), kTolerance);
  EXPECT_EQ(body->GetTransform()->Position().x, 0.0f);
  // lastPosition is where the body stood before the latest move, so the difference is one step of
  // the current velocity.
  EXPECT_TRUE(Near(body->lastPosition, body->GetTransform()->Position() - body->velocity * kStep));
}

TEST_F(PhysicalTest, ConstantForceAgainstAirFrictionAcceleratesEvenly) {
  body->properties.gravity = false;
  body->properties.mass = 2.0f;
  body->force = {2.0f, 0.0f, -4.0f};
  // Per step: force / m * dt = (0.02, 0, -0.04), friction 1 / 2 * dt = 0.01 against it.
  const int n = 30;
  Steps(n);
  // The first step already counts in full, because force is added before friction: 0.02 - 0.01 =
  // 0.01 on x. After 30 steps the velocity is (0.3, 0, -0.9).
  EXPECT_TRUE(Near(body->velocity, {0.01f * n, 0.0f, -0.03f * n}, kTolerance));
  // Sum of 1 to n times the step: 0.02 * 30 * 31 / 2 = 9.3, which puts the body at (0.093, 0,
  // -0.279).
  const float sum = kStep * n * (n + 1) / 2.0f;
  EXPECT_TRUE(Near(body->GetTransform()->Position(), {0.01f * sum, 0.0f, -0.03f * sum}, kTolerance));
}

TEST_F(PhysicalTest, ThrowWithoutAirFrictionIsAParabolaOfSteps) {
  body->properties.airFrictionForce = 0.0f;
  body->velocity = {3.0f, 0.0f, 0.0f};
  const float g = 9.81f * kStep;  // speed lost per step
  const int n = 25;
  Steps(n);
  EXPECT_TRUE(Near(body->velocity, {3.0f, -g * n, 0.0f}, kTolerance));
  // The factor is n * (n + 1) / 2 and not n * n / 2, since velocity changes before the move. With
  // n = 25, x is 1.5 and y is -0.1962 * 0.02 * 325, about -1.275.
  EXPECT_TRUE(Near(body->GetTransform()->Position(), {3.0f * kStep * n, -g * kStep * n * (n + 1) / 2, 0.0f}, kTolerance));
}

TEST_F(PhysicalTest, VelocityStopsAtZeroInsteadOfTurningRound) {
  struct Case {
    const char* what;
    Vector3 start;
    bool gravity;
    Vector3 afterOneStep;
  };
  // Each component is treated separately. A change that would carry it through zero leaves it at
  // zero for that step: 0.01 - 0.02 gives 0, while 0.03 - 0.02 gives 0.01.
  const Case cases[] = {
      // 0.1 - 0.02 friction = 0.08, and 0.08 - 0.1962 would pass 0.
      {"rising body stops at the top", {0.0f, 0.1f, 0.0f}, true, {0.0f, 0.0f, 0.0f}},
      {"friction larger than the speed", {0.01f, 0.0f, -0.01f}, false, {0.0f, 0.0f, 0.0f}},
      {"friction smaller than the speed", {0.5f, -0.5f, 0.03f}, false, {0.48f, -0.48f, 0.01f}},
      {"falling body keeps falling", {0.0f, -0.5f, 0.0f}, true, {0.0f, -0.48f - 0.1962f, 0.0f}},
  };
  // One body serves all cases. Each case overwrites velocity and the gravity flag, and the
  // position left by the previous case has no bearing on the result.
  for (const Case& c : cases) {
    body->properties.gravity = c.gravity;
    body->velocity = c.start;
    Steps(1);
    EXPECT_TRUE(Near(body->velocity, c.afterOneStep, 1e-6f)) << c.what;
  }
  // A body stopped at the top starts falling on the next step.
  body->properties.gravity = true;
  body->velocity = {0.0f, 0.1f, 0.0f};
  // The first step ends at zero. In the second, friction skips the zero component and gravity
  // alone gives -0.1962.
  Steps(2);
  EXPECT_NEAR(body->velocity.y, -0.1962f, 1e-6f);
}

TEST_F(PhysicalTest, MovesAlongItsOwnAxes) {
  body->properties.gravity = false;
  body->properties.airFrictionForce = 0.0f;
  body->GetTransform()->SetEulerAngles({0.0f, 90.0f, 0.0f});  // own forward is world right
  body->velocity = {0.0f, 0.0f, 5.0f};
  Steps(10);
  // Ten steps of 0.02 s at speed 5 cover 1 unit. Velocity is in the body's own axes, so its z
  // becomes world x after the turn.
  EXPECT_TRUE(Near(body->GetTransform()->Position(), {1.0f, 0.0f, 0.0f}, kTolerance));
}

TEST_F(PhysicalTest, LockedAxesHoldTheirPositionAndLoseTheirSpeed) {
  body->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
  body->lockPosition.y = true;
  body->force = {0.0f, 50.0f, 10.0f};
  Steps(20);
  // Compared exactly, because a locked coordinate must not drift at all, even with a force of 50
  // and gravity acting on it.
  EXPECT_EQ(body->GetTransform()->Position().y, 2.0f);
  EXPECT_EQ(body->velocity.y, 0.0f);
  EXPECT_GT(body->GetTransform()->Position().z, 3.0f);  // free axes still move
  EXPECT_EQ(body->GetTransform()->Position().x, 1.0f);

  body->lockPosition = {.x = true, .y = true, .z = true};
  body->velocity = {4.0f, 4.0f, 4.0f};
  // Taken only now, since z has moved during the twenty steps above. The force set earlier still
  // acts, so the zero velocity below also shows that newly gained speed is dropped.
  const Vector3 held = body->GetTransform()->Position();
  Steps(5);
  EXPECT_EQ(body->GetTransform()->Position(), held);
  EXPECT_EQ(body->velocity, Vector3::Zero());
}

TEST_F(PhysicalTest, StruckBodyIsSentOffAlongTheNegatedContactNormals) {
  Physical* other = AddBody("Other");
  body->velocity = {2.0f, 0.0f, 0.0f};
  // The normal is negated, so (-1, 0, 0) sends the struck body towards +x.
  const Vector3 normal[] = {{-1.0f, 0.0f, 0.0f}};
  // Equal masses: the struck body takes the striker's speed times its elasticity (0.5).
  body->OnCollisionEnter(*other->GetGameObject(), normal);
  EXPECT_TRUE(Near(other->velocity, {1.0f, 0.0f, 0.0f}, 1e-6f));
  EXPECT_TRUE(body->contact);
  EXPECT_TRUE(Near(body->velocity, {2.0f, 0.0f, 0.0f}, 0.0f));  // the striker keeps its own

  // Unequal masses, a moving target and two contacts: v' = ((m - om) v + 2 om ov) / (m + om).
  body->properties.mass = 1.0f;
  // In the formula above, m and v belong to the struck body, om and ov to the striker.
  other->properties.mass = 3.0f;
  other->properties.modulusElasticity = 1.0f;
  other->velocity = {0.0f, 0.0f, 1.0f};
  body->velocity = {0.0f, 0.0f, -3.0f};
  // The normals are added up without being scaled back to length 1, so each of the two directions
  // gets the full speed of 1.
  const Vector3 normals[] = {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}};
  body->OnCollisionEnter(*other->GetGameObject(), normals);
  // (2 * 1 + 2 * -3) / 4 = -1 along z: speed 1 along -(0, 1, 1).
  EXPECT_TRUE(Near(other->velocity, {0.0f, -1.0f, -1.0f}, 1e-6f));

  body->OnCollisionExit(*other->GetGameObject());
  EXPECT_FALSE(body->contact);
}

TEST_F(PhysicalTest, CollisionsWithObjectsWithoutPhysicalAreIgnored) {
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  const Vector3 normal[] = {{0.0f, 1.0f, 0.0f}};
  body->velocity = {1.0f, 0.0f, 0.0f};
  body->OnCollisionEnter(*wall, normal);
  EXPECT_FALSE(body->contact);
  EXPECT_EQ(body->velocity, Vector3(1.0f, 0.0f, 0.0f));

  // Set by hand, to show that leaving an object without the component does not clear a contact
  // either.
  body->contact = true;
  body->OnCollisionExit(*wall);
  EXPECT_TRUE(body->contact);
}

TEST_F(PhysicalTest, TemplatesConfigureItByName) {
  // Has to come before Instantiate, because the node names its component by text and the type is
  // looked up by that name.
  FrameSync::RegisterComponentTypes();
  engine::PrefabNode node;
  node.name = "Crate";
  // The keys are flat, while the values land in nested fields: "mass" in properties.mass,
  // "lockPositionZ" in lockPosition.z. An axis that isn't named, such as x, stays unlocked.
  node.components.push_back({"Physical", {{"force", "1,2,3"}, {"gravity", "false"}, {"mass", "4"},
                                          {"modulusElasticity", "0.25"}, {"gravityForce", "3"},
                                          {"airFrictionForce", "0.5"}, {"lockPositionZ", "true"}}});
  const engine::Prefab prefab("Crate", node);
  const Physical* crate = prefab.Instantiate()->GetComponent<Physical>();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->force, Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_FALSE(crate->properties.gravity);
  EXPECT_EQ(crate->properties.mass, 4.0f);
  EXPECT_EQ(crate->properties.modulusElasticity, 0.25f);
  EXPECT_EQ(crate->properties.gravityForce, 3.0f);
  EXPECT_EQ(crate->properties.airFrictionForce, 0.5f);
  EXPECT_FALSE(crate->lockPosition.x);
  EXPECT_TRUE(crate->lockPosition.z);
}

}  // namespace
}  // namespace Custom::Physical
