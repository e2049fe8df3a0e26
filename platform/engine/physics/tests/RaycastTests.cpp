/*
 * Checks layer names and masks, then ray queries against colliders in a live engine. The fixture
 * names two layers and builds walls across the z axis, so expected distances can be read off a
 * wall's z less half its thickness. The tests change layers, enabled states and trigger settings
 * between queries and expect the next query to follow, with no engine step in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

class RaycastTest : public ::testing::Test {
 protected:
  // The engine member is built before this runs, so objects made by the tests have an engine to
  // belong to.
  void SetUp() override {
    RegisterPhysicsTypes();
    LayerMask::SetLayerName(9, "Wall");
    LayerMask::SetLayerName(10, "FootballGround");
  }
  // A wall across the z axis at `z`, 1 thick.
  BoxCollider* Wall(const char* name, float z, int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition({0, 0, z});
    auto* box = go->AddComponent<BoxCollider>();
    // Full size, not half extents: a wall at z = 10 has its near face at 9.5.
    box->SetSize({20, 10, 1});
    return box;
  }
  Engine engine;
};

TEST_F(RaycastTest, LayerNamesMakeMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Wall"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("FootBallGround"), -1);  // case matters
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  testing_support::LogCapture capture;
  EXPECT_EQ(LayerMask::GetMask({"Wall", "FootballGround"}), (1 << 9) | (1 << 10));
  // An unknown name adds no bit and leaves the others in the mask.
  EXPECT_EQ(LayerMask::GetMask({"Wall", "FootBallNet"}), 1 << 9);
  EXPECT_EQ(LayerMask::GetMask({"FootBallNet"}), 0);
  const std::vector<std::string> named = {"FootballGround", "FootBallNet", "UI"};  // names a script hands over
  EXPECT_EQ(LayerMask::GetMask(named), (1 << 10) | (1 << 5));
  const std::string text = capture.Text();
  // The first and last positions agree only if the name is logged no more than once, though three
  // masks above asked for it.
  EXPECT_EQ(text.find("\"FootBallNet\""), text.rfind("\"FootBallNet\""));  // logged once
  // A built-in layer keeps its name, and the refusal is returned.
  EXPECT_FALSE(LayerMask::SetLayerName(4, "Mine"));
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
}

TEST_F(RaycastTest, NearestHitOnTheMaskWithPointNormalDistanceAndCollider) {
  const int wall = LayerMask::NameToLayer("Wall");
  BoxCollider* near = Wall("near", 10, 0);
  BoxCollider* far = Wall("far", 20, wall);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 2}, hit));  // direction normalised
  EXPECT_EQ(hit.collider, near);
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_TRUE(testing_support::Near(hit.point, {0, 1, 9.5f}));
  EXPECT_TRUE(testing_support::Near(hit.normal, {0, 0, -1}));
  EXPECT_EQ(hit.GetTransform(), near->GetTransform());

  // The near wall is on layer 0, outside this mask, so the ray passes through it.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 50, LayerMask::GetMask({"Wall"})));
  EXPECT_EQ(hit.collider, far);
  // The far wall's face is at 19.5, just past a reach of 19.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 19, LayerMask::GetMask({"Wall"})));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, -1}));
  // A zero direction cannot be normalised and hits nothing.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}));

  near->GetGameObject()->SetLayer(2);  // "Ignore Raycast" is out of the default mask
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, far);
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kAllLayers));
  EXPECT_EQ(hit.collider, near);

  // Disabling the collider and deactivating its object both take it out of queries at once.
  far->SetEnabled(false);
  near->GetGameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, Physics::kAllLayers));
  far->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, Physics::kAllLayers));
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirstAndTriggersAsAsked) {
  BoxCollider* back = Wall("back", 30, 0);
  BoxCollider* front = Wall("front", 10, 0);
  BoxCollider* middle = Wall("middle", 20, 0);
  middle->SetTrigger(true);
  GameObject* ball = GameObject::Create("ball");
  ball->GetTransform()->SetPosition({0, 0, 15});
  ball->GetTransform()->SetLocalScale({2, 1, 1});
  // The largest scale axis sets the radius, so it is 1 even along z, where the scale is 1: the ray
  // enters at 15 - 1 = 14.
  auto* sphere = ball->AddComponent<SphereCollider>();  // radius 0.5 x 2

  // The walls were made back to front, so this order can only come from sorting by distance: 9.5,
  // 14, 19.5, 29.5.
  const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, front);
  EXPECT_EQ(hits[1].collider, sphere);
  EXPECT_FLOAT_EQ(hits[1].distance, 14.0f);
  EXPECT_EQ(hits[2].collider, middle);
  EXPECT_EQ(hits[3].collider, back);

  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore).size(), 3u);
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100).size(), 3u);
  // An explicit Collide overrides the setting just turned off; the call before it, naming no
  // choice, follows the setting.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide).size(), 4u);
  // From 11 the ray ends at 13, short of the sphere at 14.
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 11}, {0, 0, 1}, 2).empty());  // out of the front wall, not far enough

  // A capsule from a template, lying along x: the ray meets its side.
  PrefabNode role;
  role.name = "role";
  role.localPosition = {0, 0, 5};
  // Direction 0 is the x axis, so a height of 3 spans x from -1.5 to 1.5, at y = 0.5.
  role.components = {{"CapsuleCollider", {{"radius", "0.25"}, {"height", "3"}, {"direction", "0"}, {"center", "0,0.5,0"}}}};
  Prefab("role", role).Instantiate();
  RaycastHit hit;
  // At x = 1 the ray meets the straight side, at 5 - 0.25 = 4.75. The next ray, at x = 1.6, clears
  // the end, and its reach of 6 stops it before the front wall.
  ASSERT_TRUE(Physics::Raycast({1, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.75f);
  EXPECT_FALSE(Physics::Raycast({1.6f, 0.5f, 0}, {0, 0, 1}, 6));  // past its end cap
}

}  // namespace
}  // namespace engine
