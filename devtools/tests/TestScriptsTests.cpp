/*
 * Runs the small try-out scripts for movement, physics, labels, timelines and scaling inside a
 * real engine and checks their visible results. Most tests build objects in code, run one frame so
 * that the scripts start, then step further frames with keys held or fields changed. Positions,
 * velocities, drawn lines and labels are read back after each step. The last test goes through the
 * other two ways in: templates that name the scripts as strings, and Lua, which makes an account
 * object.
 */
#include <gtest/gtest.h>

#include "devtools/DevtoolsBinding.h"
#include "devtools/DevtoolsTypes.h"
#include "devtools/BezierManager.h"
#include "devtools/BallMoveTest.h"
#include "devtools/testscripts/EmptyScripts.h"
#include "devtools/testscripts/MoveScripts.h"
#include "devtools/testscripts/PhysicsScripts.h"
#include "devtools/testscripts/SceneScripts.h"
#include "platform/engine/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/lua/LuaState.h"
#include "platform/timeline/ControlTrack.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/tween/TweenPath.h"

namespace DevTools {
namespace {

using engine::KeyCode;
using engine::Vector3;
using engine::testing_support::Near;

class TestScripts : public ::testing::Test {
 protected:
  // Runs after the engine member is built and before any test body creates a collider or a rigid
  // body.
  TestScripts() { engine::RegisterPhysicsTypes(); }
  // A frame of `seconds` with `keys` held, released after it.
  void Frame(std::initializer_list<KeyCode> keys = {}, float seconds = 0.02f) {
    // Pressed before the step so that this very frame sees them. The release is seen in the next
    // frame, as no extra one is run here.
    for (KeyCode key : keys) engine.GetInput().PressKey(key);
    engine.Step(seconds);
    for (KeyCode key : keys) engine.GetInput().ReleaseKey(key);
  }
  // A static box of unit size at `at`.
  static engine::GameObject* Wall(Vector3 at) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition(at);
    wall->AddComponent<engine::BoxCollider>();
    return wall;
  }

  engine::Engine engine;
};

TEST_F(TestScripts, MoveGoesByTheAxesUntilAWallIsAhead) {
  auto* move = engine::GameObject::Create("Mover")->AddComponent<Move>();
  move->GetTransform()->SetLocalScale({2, 1, 1});
  Frame();
  // Taken from the x scale of 2 when the script starts, which is why a frame has to pass first.
  EXPECT_EQ(move->checkDis, 2.0f);
  const float step = 5.0f * 0.02f;
  Frame({KeyCode::W, KeyCode::D});  // forward, and D (positive) moves along -right
  EXPECT_TRUE(Near(move->GetTransform()->Position(), {-step, 0, step}));
  // The opposite keys undo the step above exactly, which checks both signs of both axes.
  Frame({KeyCode::A, KeyCode::S});
  EXPECT_TRUE(Near(move->GetTransform()->Position(), {0, 0, 0}));

  // The unit box reaches half a unit toward the mover, so its face is at 2 - 0.5 = 1.5.
  Wall({0, 0, 2});  // 1.5 ahead: within checkDis
  const Vector3 at = move->GetTransform()->Position();
  for (KeyCode key : {KeyCode::S, KeyCode::A, KeyCode::D}) Frame({key});
  EXPECT_EQ(move->GetTransform()->Position(), at) << "not even sideways or back";
  // Its checking ray shows, blocked or not.
  EXPECT_EQ(engine::DebugDraw::Lines(), (std::vector<engine::DebugLine>{{at, at + Vector3{0, 0, 2}, engine::Color::White()}}));
}

TEST_F(TestScripts, MoveTestRefusesForwardWhileASideRayHits) {
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  auto* test = walker->AddComponent<MoveTest>();
  Wall({0.8f, 0, 0});  // 0.3 to the right: the side ray (0.5) hits, the forward one does not
  // The physics step of this frame comes before the script's update, so the refusal already holds
  // for the first press of W.
  Frame({KeyCode::W});
  EXPECT_FALSE(test->forwardMove);
  EXPECT_EQ(walker->GetTransform()->Position(), Vector3{});
  // The step's rays (misses whole, the hit up to the wall) and the frame's red forward.
  const std::vector<engine::DebugLine>& lines = engine::DebugDraw::Lines();
  // Three rays from the one physics step, in the order forward, right, left, then the red line
  // from the update.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(Near(lines[0].end, {0, 0, 1}));
  EXPECT_TRUE(Near(lines[1].end, {0.3f, 0, 0}));
  EXPECT_TRUE(Near(lines[2].end, {-0.5f, 0, 0}));
  EXPECT_EQ(lines[3], (engine::DebugLine{{}, {0, 0, 1}, {1, 0, 0, 1}}));
  // Backward is not checked against the rays, so the walker leaves by its full 0.1 a frame.
  Frame({KeyCode::S});
  EXPECT_TRUE(Near(walker->GetTransform()->Position(), {0, 0, -0.1f}));
  Frame({KeyCode::A}, 0.25f);
  // Turning goes by time, unlike walking: 7.5 degrees in 0.25 s is 30 a second.
  EXPECT_NEAR(walker->GetTransform()->EulerAngles().y, 7.5f, 1e-3f);
}

TEST_F(TestScripts, BallMoveTestRunsTheBentPathThenPushesTheBallOn) {
  engine::GameObject* bend = engine::GameObject::Create("Bend");
  bend->AddComponent<BezierSpline>();
  auto* manager = bend->AddComponent<BezierManager>();
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->GetTransform()->SetPosition({7, 7, 7});
  auto* body = ball->AddComponent<engine::Rigidbody>();
  // Without gravity the push is the sole source of velocity in the last comparison.
  body->SetUseGravity(false);
  auto* test = ball->AddComponent<BallMoveTest>();
  test->Zero = {0, 0, 4};
  Frame();
  // Space brings the ball from {7, 7, 7} to the origin, where the path begins.
  Frame({KeyCode::Space});
  EXPECT_EQ(ball->GetTransform()->Position(), Vector3{});
  const std::vector<Vector3> points = manager->SetBezierSpline();
  ASSERT_EQ(points.size(), 10u);
  EXPECT_TRUE(Near(points.back(), {0, 0, 4}));
  Frame({}, 0.26f);  // along the sampled line by its length, at even speed
  // The path takes half a second, so 0.26 s is 0.26 / 0.5 = 0.52 of its length.
  EXPECT_TRUE(Near(ball->GetTransform()->Position(), tween::TweenPath::PointAlong(points, 0.52f), 1e-3f));
  // Now 0.52 s in, past the half second, so the ball rests at the end.
  Frame({}, 0.26f);
  EXPECT_TRUE(Near(ball->GetTransform()->Position(), {0, 0, 4}));  // at the end when the push is made
  // The push was made in the frame before; this frame's physics step turns it into velocity.
  Frame();
  // One fixed step of 50 N on a 1 kg body, toward the end from the sixth point.
  EXPECT_TRUE(Near(body->GetVelocity(), (points[9] - points[5]).Normalized() * (50 * 0.02f), 1e-3f));

  engine::Object::Destroy(bend);
  // A frame for the destruction to take effect before Space looks for the manager.
  Frame();
  Frame({KeyCode::Space});  // no manager: logged, the ball only goes home
  EXPECT_EQ(ball->GetTransform()->Position(), Vector3{});
}

TEST_F(TestScripts, PhySimTestStepsTheEnginePhysicsOnItsOwnClock) {
  auto* body = engine::GameObject::Create("Ball")->AddComponent<engine::Rigidbody>();
  engine::GameObject::Create("Sim")->AddComponent<PhySimTest>();
  // The script takes over the physics in its first frame, before the counted ones.
  Frame({}, 0.01f);
  EXPECT_FALSE(engine::Physics::AutoSimulation());
  // Frames of 10 ms with a push in each: a step of 0.0165 s on every second frame.
  int steps = 0;
  float vx = body->GetVelocity().x;
  for (int i = 0; i < 10; ++i) {
    body->AddForce({1, 0, 0});
    Frame({}, 0.01f);
    // A push is waiting at every step, so a change in x velocity marks a step. Gravity acts on y
    // and does not disturb the count.
    if (body->GetVelocity().x != vx) ++steps;
    vx = body->GetVelocity().x;
  }
  // Time left over after a step is dropped: carried on, 0.1 s would hold six steps of 0.0165 s and
  // not five.
  EXPECT_EQ(steps, 5);
  // Forces wait until the next step and add up: 2 N for 0.0165 s on 1 kg gives 0.033 a step, 0.165
  // after five.
  EXPECT_NEAR(vx, 10 * 0.0165f, 1e-4f) << "two pushes a step";
}

TEST_F(TestScripts, AddForceTestPushesOnce) {
  engine::GameObject* box = engine::GameObject::Create("Box");
  auto* body = box->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  auto* test = box->AddComponent<AddForceTest>();
  Frame();
  // Set after the start frame; the script reads the field in its update and clears it once the
  // push is made.
  test->f = {50, 0, 0};
  Frame();
  EXPECT_EQ(test->f, Vector3{});
  // The first of these lets a physics step apply the force; the others would show a second push as
  // extra speed.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NEAR(body->GetVelocity().x, 50 * 0.02f, 1e-4f) << "one step's worth of force, once";
}

TEST_F(TestScripts, TargetDisShowsTheDistanceOfExactlyTwoTargets) {
  auto* dis = engine::GameObject::Create("Dis")->AddComponent<TargetDis>();
  std::vector<engine::Ref<engine::Transform>> targets;
  // All share y = 4, so the distance between the first two is the plain difference in x, 3 - 0.
  for (float x : {3.0f, 0.0f, 9.0f}) {
    auto* t = engine::GameObject::Create("T")->GetTransform();
    t->SetPosition({x, 4, 0});
    targets.emplace_back(t);
  }
  dis->target = {targets[0], targets[1]};
  Frame();
  EXPECT_FLOAT_EQ(dis->dis, 3.0f);
  ASSERT_EQ(engine::GUI::DrawnLabels().size(), 1U);
  EXPECT_EQ(engine::GUI::DrawnLabels()[0].text, "3.000000");
  EXPECT_EQ(engine::GUI::DrawnLabels()[0].area, (engine::Rect{100, 0, 600, 600}));
  // Three targets are refused outright: the distance drops to 0 and does not use the first two.
  dis->target = targets;
  Frame();
  EXPECT_EQ(dis->dis, 0.0f);
}

TEST_F(TestScripts, TestPointsTheTracksControlClipsAtItsObject) {
  auto asset = std::make_shared<timeline::TimelineAsset>("Show");
  // Fills index 0, so that trackIndex 1 has to pick out the second track.
  asset->CreateTrack<timeline::ControlTrack>("Other");
  auto& track = asset->CreateTrack<timeline::ControlTrack>("Lights");
  auto clip = std::make_shared<timeline::ControlPlayableAsset>();
  clip->sourceGameObject.exposedName = "Stage";
  track.CreateClip(clip, 0, 1);
  auto* director = engine::GameObject::Create("Director")->AddComponent<timeline::TimelineDirector>();
  director->SetPlayableAsset(asset);
  engine::GameObject* lights = engine::GameObject::Create("Lights");
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // Inactive until its fields are set, because the script does its work on waking; no frame is run
  // before the checks.
  holder->SetActive(false);
  auto* test = holder->AddComponent<DevTools::Test>();
  test->timelineDirector = director;
  test->trackIndex = 1;
  test->sourceGameObject = lights;
  holder->SetActive(true);
  // The clip's reference holds a name and a default object. The script has to clear the name as
  // well as set the default.
  EXPECT_TRUE(clip->sourceGameObject.exposedName.empty());
  EXPECT_EQ(clip->sourceGameObject.defaultValue.Get(), lights);
}

TEST_F(TestScripts, TemplatesNameTheTestScriptsAndScriptsMakeAccounts) {
  RegisterComponentTypes();
  engine::PrefabNode node;
  node.name = "Scene";
  node.components = {{"Move", {{"speed", "2"}}}, {"MoveTest", {{"forwardSpeed", "0.5"}, {"sideRaycastAngle", "45"}}},
                     {"PhySimTest", {{"simTime", "0.02"}, {"autoSimulation", "true"}}}, {"ForwardTest", {}},
                     {"TargetDis", {}}, {"BallMoveTest", {{"Zero", "1,2,3"}}}, {"F", {}}};
  const engine::GameObject* scene = engine::Prefab("Scene", node).Instantiate();
  EXPECT_EQ(scene->GetComponent<Move>()->speed, 2.0f);
  EXPECT_EQ(scene->GetComponent<MoveTest>()->forwardSpeed, 0.5f);
  EXPECT_EQ(scene->GetComponent<MoveTest>()->sideRaycastAngle, 45.0f);
  EXPECT_EQ(scene->GetComponent<PhySimTest>()->simTime, 0.02f);
  EXPECT_TRUE(scene->GetComponent<PhySimTest>()->autoSimulation);
  // One string with commas fills all three parts of the vector.
  EXPECT_EQ(scene->GetComponent<BallMoveTest>()->Zero, (Vector3{1, 2, 3}));
  EXPECT_NE(scene->GetComponent<F>(), nullptr);
  // ScaleTest's copy: its name, its world scale and a box.
  auto* stand = engine::GameObject::Create("Stand");
  stand->GetTransform()->SetLocalScale({2, 1, 1});
  engine::GameObject* scaled = engine::GameObject::Create("Scaled", stand->GetTransform());
  scaled->GetTransform()->SetLocalScale({1, 3, 4});
  // Starts in the next frame, when it makes the copy under the name its object has then.
  scaled->AddComponent<ScaleTest>();
  Frame();
  // Renamed so that the search by name can find nothing but the copy.
  scaled->SetName("Original");
  const engine::GameObject* copy = engine::GameObject::Find("Scaled");
  ASSERT_NE(copy, nullptr);
  // World scale is the parent's times its own: {2 * 1, 1 * 3, 1 * 4}.
  EXPECT_EQ(copy->GetTransform()->LocalScale(), (Vector3{2, 3, 4}));
  EXPECT_NE(copy->GetComponent<engine::BoxCollider>(), nullptr);

  ::lua::LuaState lua;
  BindDevtoolsScriptClasses(lua);
  // The sex given as 1 is overwritten before it is read, so the joined text shows that fields can
  // be both read and set from Lua.
  const auto result = lua.DoString("local a = TestAccount.New(7, 'Ann', 1) a.sex = 2 return a.id .. a.name .. a.sex");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.values[0].ToText(), "7Ann2");
}

}  // namespace
}  // namespace DevTools
