/*
 * Checks the helpers that find, replace and clear objects in a scene tree, then the geometry,
 * network and path helpers. The scene tests share a small tree built afresh for each test, with an
 * inactive object at the bottom to show which helpers look past inactive objects. The geometry
 * tests need no engine, and the device test starts its own with an Android configuration. Most
 * helpers are also called with null or a missing path, which must give an empty answer.
 */
#include <gtest/gtest.h>

#include "framework/config/AppConst.h"
#include "framework/util/Util.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace Corvane {
namespace {

using engine::GameObject;
using engine::Vector3;

// Registered by name in SetUp, unlike Other, so look-up by text is tried both with and without a
// registration.
struct Marker : engine::Behaviour {};
struct Other : engine::Behaviour {};

// The tree is root > a > b, with sibling next to a. Since b is inactive and carries the Marker,
// finding it shows that a look-up includes inactive objects.
class UtilScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ComponentTypes::Register<Marker>("Marker");
    root = GameObject::Create("root");
    a = GameObject::Create("a", root->GetTransform());
    b = GameObject::Create("b", a->GetTransform());
    sibling = GameObject::Create("sibling", root->GetTransform());
    marker = b->AddComponent<Marker>();
    b->SetActive(false);
  }
  engine::Engine engine;
  GameObject* root = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* sibling = nullptr;
  Marker* marker = nullptr;
};

TEST_F(UtilScene, LookUpsBelowAndBesideAnObject) {
  Other* other = root->AddComponent<Other>();
  // An object, its transform and any component on it are equal starting points; the casts bring
  // them to one base type for the list.
  for (engine::Object* from : {static_cast<engine::Object*>(root), static_cast<engine::Object*>(root->GetTransform()),
                               static_cast<engine::Object*>(other)}) {
    EXPECT_EQ(Util::Get(from, "a/b", "Marker"), marker);
    EXPECT_EQ(Util::Get<Marker>(from, "a/b"), marker);
    EXPECT_EQ(Util::Child(from, "a/b"), b);  // inactive children too
    EXPECT_EQ(Util::Child(from, ""), root);
  }
  EXPECT_EQ(Util::Get(root, "", "Other"), other);  // unregistered: by class name
  EXPECT_EQ(Util::Get(root, "a/b", "Other"), nullptr);
  EXPECT_EQ(Util::Get(root, "a/missing", "Marker"), nullptr);
  EXPECT_EQ(Util::Get(nullptr, "a", "Marker"), nullptr);
  EXPECT_EQ(Util::Get<Marker>(root, "x"), nullptr);
  // Peer searches below the parent, so an object can find itself by name, and a root has nowhere
  // to search.
  EXPECT_EQ(Util::Peer(a, "sibling"), sibling);
  EXPECT_EQ(Util::Peer(b, "b"), b);
  EXPECT_EQ(Util::Peer(root, "a"), nullptr);  // no parent
  EXPECT_EQ(Util::Peer(nullptr, "a"), nullptr);
}

TEST_F(UtilScene, AddReplacesClearChildEmptiesSetLayerReachesEveryDescendant) {
  // The Marker from SetUp is removed by this, so the fixture's marker pointer must not be used
  // afterwards.
  Marker* fresh = Util::Add<Marker>(b);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(b->GetComponents<Marker>(), std::vector<Marker*>{fresh});
  EXPECT_EQ(Util::Add<Marker>(nullptr), nullptr);

  Util::SetLayer(root, 5);
  for (GameObject* go : {root, a, b, sibling}) EXPECT_EQ(go->GetLayer(), 5) << go->GetName();

  Util::ClearChild(root->GetTransform());
  // The count is zero at once, without a frame in between. From here on a, b and sibling are no
  // longer usable.
  EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
  Util::ClearChild(nullptr);
}

TEST_F(UtilScene, ImagesThenTextsOfActiveObjects) {
  a->AddComponent<ui::Text>();
  root->AddComponent<ui::Image>();
  a->AddComponent<ui::Image>();
  sibling->AddComponent<ui::Text>();
  b->AddComponent<ui::Image>();  // b is inactive
  // All images come before all texts, whatever the order in which they were added. An object with
  // both is listed twice, as a is here, and the inactive b is left out.
  EXPECT_EQ(Util::GetChildImgText(root), (std::vector<GameObject*>{root, a, a, sibling}));
  EXPECT_TRUE(Util::GetChildImgText(nullptr).empty());
}

TEST_F(UtilScene, RealScaleAndVectors) {
  root->GetTransform()->SetLocalScale({2, 3, 4});
  a->GetTransform()->SetLocalScale({0.5F, 2, 1});
  b->GetTransform()->SetLocalScale({3, 1, -1});
  // Scales multiply along the parents, axis by axis: 2 * 0.5 * 3 = 3, 3 * 2 * 1 = 6 and 4 * 1 * -1
  // = -4.
  EXPECT_EQ(Util::GetTransformRealScale(b->GetTransform()), (Vector3{3, 6, -4}));
  EXPECT_EQ(Util::NewVector(3).Value(), std::vector<Vector3>(3, Vector3::Zero()));
  EXPECT_TRUE(Util::NewVector(0).Value().empty());
  EXPECT_FALSE(Util::NewVector(-1));
}

TEST(UtilGeometry, RotateRoundAndSignedAngles) {
  // The offset from the centre, (1, 0, 0), turns into (0, 0, -1), which is added back to the
  // centre. A point on the centre stays where it is.
  EXPECT_TRUE(Vector3::Approximately(Util::RotateRound({2, 0, 0}, {1, 0, 0}, Vector3::Up(), 90), {1, 0, -1}));
  EXPECT_TRUE(Vector3::Approximately(Util::RotateRound({1, 1, 1}, {1, 1, 1}, Vector3::Up(), 45), {1, 1, 1}));
  struct Case {
    Vector3 from, to, up;
    float degrees;
  };
  const Case cases[] = {
      {{1, 0, 0}, {2, 0, 0}, {0, 1, 0}, 0},    // same direction
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, -90},  // x cross z points down
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90},
      {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 90},   // up in the plane of from and to: positive
      {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 180},
  };
  for (const Case& c : cases) EXPECT_NEAR(Util::GetV3ToV3Angle(c.from, c.to, c.up), c.degrees, 1e-3F);
}

TEST(UtilDevice, NetworkStateAndPathsOfTheCurrentEngine) {
  engine::EngineConfig config;
  config.platform = engine::RuntimePlatform::Android;
  config.paths.dataPath = "/app/base.apk";
  config.paths.persistentDataPath = "/sdcard/files";
  engine::Engine device(config);

  using R = engine::NetworkReachability;
  struct Case {
    R reachability;
    bool available, wifi;
  };
  for (const Case c : {Case{R::NotReachable, false, false}, Case{R::ReachableViaCarrierDataNetwork, true, false},
                       Case{R::ReachableViaLocalAreaNetwork, true, true}}) {
    engine::Application::SetInternetReachability(c.reachability);
    EXPECT_EQ(Util::NetAvailable(), c.available);
    EXPECT_EQ(Util::IsWifi(), c.wifi);
  }

  // This first call fixes the path under the default name, so it must come before the name is
  // changed below.
  const std::string bundles = AppConst::bundlePath();
  EXPECT_TRUE(bundles.ends_with("corvane/Assetbundles")) << bundles;
  EXPECT_EQ(AppConst::manifestPath(), bundles + "/Assetbundles");
  // The name is static and outlives the test, so it is put back at the end. The folder uses it in
  // lower case.
  const std::string oldName = AppConst::AppName;
  AppConst::AppName = "Renamed";
  EXPECT_EQ(Util::DataPath(), "/sdcard/files/renamed/");  // read on every use
  EXPECT_EQ(Util::GetRelativePath(), "file:////sdcard/files/renamed/");
  EXPECT_EQ(Util::AppContentPath(), "jar:file:///app/base.apk!/assets/");
  EXPECT_EQ(AppConst::bundlePath(), bundles);  // computed once, from the default name
  EXPECT_EQ(Util::CheckRuntimeFile(), 0);
  AppConst::AppName = oldName;
}

}  // namespace
}  // namespace Corvane
