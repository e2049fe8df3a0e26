#include "framework/assets/AssetBundleManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "framework/testing/PackageTree.h"

#include "framework/assets/PathUtils.h"
#include "framework/config/AppConst.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tests/TestSupport.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using engine::TextAsset;

class AssetBundleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::PackageTree::FreshFolder(std::string("assets-") +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine = std::make_unique<engine::Engine>();
    root = (dir / "Assetbundles").string();
    savedBundlePath = AppConst::bundlePath();
    savedManifestPath = AppConst::manifestPath();
    AppConst::bundlePath() = root;
    AppConst::manifestPath() = root + "/Assetbundles";
    Bundle("ui/a.assetbundle", "a", "A1");
    Bundle("common/c.assetbundle", "c", "C");
    Bundle("common/d.assetbundle", "d", "D");
    Bundle("ui/b.assetbundle", "b", "B");
    ASSERT_TRUE(engine::AssetBundleWriter()
                    .AddManifest({{"ui/b.assetbundle", {"common/c.assetbundle"}},
                                  {"common/c.assetbundle", {"common/d.assetbundle"}}})
                    .WriteFile(AppConst::manifestPath()));
    assets = engine::GameObject::Create("GameManager")->AddComponent<AssetBundleManager>();
  }
  void TearDown() override {
    AppConst::bundlePath() = savedBundlePath;
    AppConst::manifestPath() = savedManifestPath;
    engine.reset();
    fs::remove_all(dir);
  }
  void Bundle(const std::string& name, const std::string& asset, const std::string& text) {
    ASSERT_TRUE(engine::AssetBundleWriter().AddText(asset, text).WriteFile(root + "/" + name));
  }
  std::string Path(const std::string& name) const { return root + "/" + name; }
  static std::string TextOf(const std::shared_ptr<TextAsset>& asset) { return asset ? asset->Text() : "<null>"; }

  fs::path dir;
  std::string root, savedBundlePath, savedManifestPath;
  std::unique_ptr<engine::Engine> engine;
  AssetBundleManager* assets = nullptr;
};

TEST_F(AssetBundleManagerTest, CacheAnswersRepeatedLoadsByThePathAsPassed) {
  engine::testing_support::LogCapture log;
  EXPECT_EQ(TextOf(assets->LoadAsset<TextAsset>(Path("ui/a.assetbundle"))), "A1");
  Bundle("ui/a.assetbundle", "a", "A2");  // the bundle is not read again
  EXPECT_EQ(TextOf(assets->LoadAsset<TextAsset>(Path("ui/a.assetbundle"))), "A1");
  EXPECT_NE(log.Text().find("缓存加载"), std::string::npos);
  // Another kind reads as null and leaves the entry as it is.
  EXPECT_EQ(assets->LoadAsset<engine::Prefab>(Path("ui/a.assetbundle")), nullptr);
  EXPECT_EQ(TextOf(assets->LoadAsset<TextAsset>(Path("ui/a.assetbundle"))), "A1");

  // The other slash form: the open bundle is taken again, the cache gets a second entry.
  const std::string backslashed = root + "\\ui\\a.assetbundle";
  EXPECT_EQ(TextOf(assets->LoadAsset<TextAsset>(backslashed)), "A1");
  EXPECT_NE(assets->FindCache(backslashed), nullptr);
  EXPECT_EQ(assets->CacheCount(), 2u);

  // After RemoveCache every bundle is opened anew.
  assets->RemoveCache();
  EXPECT_EQ(assets->CacheCount(), 0u);
  EXPECT_EQ(TextOf(assets->LoadAsset<TextAsset>(Path("ui/a.assetbundle"))), "A2");
}

TEST_F(AssetBundleManagerTest, MissingAndBrokenSourcesReadAsNull) {
  engine::Resources::Add("UI/Panel", std::make_shared<TextAsset>("Panel", "P"));
  EXPECT_EQ(TextOf(assets->Load<TextAsset>("UI/Panel")), "P");
  engine::Resources::Remove("UI/Panel");
  EXPECT_EQ(TextOf(assets->Load<TextAsset>("UI/Panel")), "P");  // a hit under "Resources/UI/Panel"
  EXPECT_NE(assets->FindCache("Resources/UI/Panel"), nullptr);
  EXPECT_EQ(assets->Load<TextAsset>("UI/None"), nullptr);
  EXPECT_NE(assets->FindCache("Resources/UI/None"), nullptr);  // the null is cached

  // A bundle without its same-named asset: null, cached.
  ASSERT_TRUE(engine::AssetBundleWriter().AddText("other", "x").WriteFile(Path("ui/e.assetbundle")));
  EXPECT_EQ(assets->LoadAsset<TextAsset>(Path("ui/e.assetbundle")), nullptr);
  EXPECT_NE(assets->FindCache(Path("ui/e.assetbundle")), nullptr);
  // A file that is not a bundle: null, nothing cached, and it stays failed until RemoveCache.
  fs::create_directories(dir / "Assetbundles/ui");
  { std::ofstream(Path("ui/bad.assetbundle")) << "not a bundle"; }
  EXPECT_EQ(assets->LoadAsset<TextAsset>(Path("ui/bad.assetbundle")), nullptr);
  EXPECT_EQ(assets->FindCache(Path("ui/bad.assetbundle")), nullptr);
  Bundle("ui/bad.assetbundle", "bad", "fixed");
  EXPECT_EQ(assets->LoadAsset<TextAsset>(Path("ui/bad.assetbundle")), nullptr);
  assets->RemoveCache();
  EXPECT_EQ(TextOf(assets->LoadAsset<TextAsset>(Path("ui/bad.assetbundle"))), "fixed");
}

TEST_F(AssetBundleManagerTest, DependencyLoadsOpenAndCacheEveryDependency) {
  // A path outside the root is refused before anything is opened.
  EXPECT_EQ(assets->LoadAssetDep<TextAsset>(dir.string() + "/elsewhere/b.assetbundle"), nullptr);
  EXPECT_EQ(assets->CacheCount(), 0u);

  EXPECT_EQ(TextOf(assets->LoadAssetDep<TextAsset>(Path("ui/b.assetbundle"))), "B");
  EXPECT_EQ(TextOf(std::dynamic_pointer_cast<TextAsset>(assets->FindCache(Path("common/c.assetbundle"))->CacheObj)), "C");
  EXPECT_EQ(TextOf(std::dynamic_pointer_cast<TextAsset>(assets->FindCache(Path("common/d.assetbundle"))->CacheObj)), "D");
  // The direct load of a bundle already open as a dependency is answered from the cache key of
  // the same full path; a second form of the path opens it again, which the engine refuses.
  EXPECT_EQ(TextOf(assets->LoadAsset<TextAsset>(Path("common/c.assetbundle"))), "C");
  EXPECT_EQ(assets->LoadAsset<TextAsset>(root + "/common\\c.assetbundle"), nullptr);
}

TEST_F(AssetBundleManagerTest, AsyncLoadsCallBackOverFramesOrAtOnceOnAHit) {
  std::vector<std::string> calls;
  const auto record = [&calls](const char* tag) {
    return [&calls, tag](const std::shared_ptr<TextAsset>& asset) { std::string line = tag;
      line += ":";
      line += TextOf(asset);
      calls.push_back(std::move(line)); };
  };
  int scriptCalls = 0;
  const AssetBundleManager::ScriptFunction script = [&](const std::shared_ptr<engine::Asset>&) { ++scriptCalls; };

  assets->LoadAssetAsync<TextAsset>(Path("ui/a.assetbundle"), record("native"));
  assets->LoadAssetAsyncDep<TextAsset>(Path("ui/b.assetbundle"), script);
  assets->LoadAssetAsync<TextAsset>(Path("ui/missing.assetbundle"), record("missing"));
  EXPECT_TRUE(calls.empty());
  for (int i = 0; i < 6; ++i) engine->Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"native:A1"}));  // a failed open calls nothing back
  EXPECT_EQ(scriptCalls, 1);
  EXPECT_NE(assets->FindCache(Path("ui/b.assetbundle")), nullptr);
  EXPECT_EQ(assets->FindCache(Path("common/c.assetbundle")), nullptr);  // nothing cached for dependencies

  // A hit calls the native callback and then the script function within the caller's frame.
  assets->LoadAssetAsync<TextAsset>(Path("ui/a.assetbundle"), script, record("hit"));
  EXPECT_EQ(calls.back(), "hit:A1");
  EXPECT_EQ(scriptCalls, 2);
  // A released script function is not called.
  assets->LoadAssetAsyncDep<TextAsset>(Path("ui/b.assetbundle"), AssetBundleManager::ScriptFunction{});
  EXPECT_EQ(scriptCalls, 2);
}

TEST_F(AssetBundleManagerTest, AFailedOpenReportsTheSameErrorOnEveryLaterLoad) {
  fs::create_directories(dir / "Assetbundles/ui");
  { std::ofstream(Path("ui/bad.assetbundle")) << "this file is not a bundle at all"; }
  engine::testing_support::LogCapture log;
  const std::string error = "[AssetManager] cannot open bundle " + Path("ui/bad.assetbundle") +
                            ": not a bundle file (bad magic)";
  int called = 0;
  const auto count = [&](const std::shared_ptr<TextAsset>&) { ++called; };
  EXPECT_EQ(assets->LoadAsset<TextAsset>(Path("ui/bad.assetbundle")), nullptr);
  assets->LoadAssetAsync<TextAsset>(Path("ui/bad.assetbundle"), count);
  EXPECT_EQ(assets->LoadAsset<TextAsset>(Path("ui/bad.assetbundle")), nullptr);
  // First opened (and failed) asynchronously.
  assets->LoadAssetAsync<TextAsset>(Path("ui/missing.assetbundle"), count);
  for (int i = 0; i < 4; ++i) engine->Step(0.02f);
  EXPECT_EQ(assets->LoadAsset<TextAsset>(Path("ui/missing.assetbundle")), nullptr);
  EXPECT_EQ(called, 0);

  const std::string text = log.Text();
  std::size_t seen = 0;
  for (std::size_t at = text.find(error); at != std::string::npos; at = text.find(error, at + 1)) ++seen;
  EXPECT_EQ(seen, 3u);
  const std::string missing = "[AssetManager] cannot open bundle " + Path("ui/missing.assetbundle") + ": cannot open the file";
  EXPECT_NE(text.find(missing), text.rfind(missing));  // twice
}

TEST_F(AssetBundleManagerTest, TwoAsyncLoadsOpeningOneBundleInOneFrameBothDeliver) {
  std::vector<std::string> got;
  const auto note = [&got](const std::shared_ptr<TextAsset>& asset) { got.push_back(TextOf(asset)); };
  // Two forms of one path: two cache keys, one bundle file that can be open only once.
  assets->LoadAssetAsync<TextAsset>(Path("ui/a.assetbundle"), note);
  assets->LoadAssetAsync<TextAsset>(root + "/ui\\a.assetbundle", note);
  for (int i = 0; i < 4; ++i) engine->Step(0.02f);
  EXPECT_EQ(got, (std::vector<std::string>{"A1", "A1"}));
}

TEST(PathUtils, BundleNamesAndStems) {
  EXPECT_EQ(PathUtils::NormalizePath("a\\b\\c"), "a/b/c");
  EXPECT_EQ(PathUtils::ReplaceFirst("x.y.y", "y", "z"), "x.z.y");
  EXPECT_EQ(PathUtils::GetAssetBundleNameWithPath("/d/Assetbundles\\ui\\a.assetbundle", "/d/Assetbundles"),
            "ui/a.assetbundle");
  EXPECT_EQ(PathUtils::GetAssetBundleNameWithPath("/e/ui/a.assetbundle", "/d/Assetbundles"), std::nullopt);
  EXPECT_EQ(PathUtils::FileStem("/d/ui/startloadingpanel.assetbundle"), "startloadingpanel");
}

}  // namespace
}  // namespace Corvane
