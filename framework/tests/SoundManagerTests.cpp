/*
 * Tests how SoundManager lists, hands out and unloads clips, and how it brings up the one
 * AudioController that plays them. The first tests use clips registered in Resources; the later
 * ones write bundle files and load them through AssetBundleManager, mostly from Lua. A loaded clip
 * goes into the manager's list in order of arrival and on to the caller or the script callback.
 * Set-up order matters: the controller template has to be registered before the SoundManager is
 * created, and the asset manager is added ahead of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/assets/AssetBundleManager.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/sound/AudioController.h"
#include "framework/sound/SoundManager.h"
#include "framework/testing/PackageTree.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/lua/Stack.h"

namespace Corvane {
namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  // Has to run before the SoundManager is created: without this prefab in Resources, Controller()
  // is null.
  void AddControllerTemplate() {
    engine::PrefabNode root;
    root.name = "AudioControllerTemplate";
    root.components.push_back({std::string(AudioController::kTypeName), {}});
    engine::Resources::Add(std::string(SoundManager::kControllerTemplate),
                           std::make_shared<engine::Prefab>("AudioController", root));
  }
  // As the start-up adds them: the asset manager first, the sound manager after it.
  SoundManager* Create() {
    engine::GameObject* go = engine::GameObject::Create("GameManager");
    go->AddComponent<AssetBundleManager>();
    return go->AddComponent<SoundManager>();
  }

  // A base member, so it exists before the constructor body of SoundBundleTest creates objects in
  // it and outlives that fixture's destructor.
  engine::Engine engine;
};

TEST_F(SoundManagerTest, CreationBringsOnePersistentControllerThatPlaysById) {
  AddControllerTemplate();
  auto clip = std::make_shared<engine::AudioClip>("Sound/goal", 1000, 1, 2000);
  SoundManager* sound = Create();
  AudioController* controller = sound->Controller();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(AudioController::Instance(), controller);
  EXPECT_EQ(engine::GameObject::Find("AudioController"), controller->GetGameObject());

  // Play and Stop look the item up by its id "goal", not by its category "crowd" or the clip's own
  // name "Sound/goal". The 0.5 given here is what the source's volume must show.
  controller->AddItem("crowd", "goal", clip, 0.5f);
  engine::AudioSource* source = controller->Play("goal");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
  controller->Stop("goal");
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(controller->Play("missing"), nullptr);  // logged

  // A second manager's copy of the template gives way to the first controller.
  Create();
  engine.Step(0.02f);
  EXPECT_EQ(AudioController::Instance(), controller);
}

TEST_F(SoundManagerTest, ClipsAreListedInLoadOrderAndUnloadedTogether) {
  AddControllerTemplate();
  auto kick = std::make_shared<engine::AudioClip>("kick", 8000, 1, 800);
  engine::Resources::Add("Sound/kick", kick);
  SoundManager* sound = Create();
  sound->Controller()->AddItem("ball", "kick", kick);

  EXPECT_EQ(sound->LoadClip("Sound/kick"), kick);
  EXPECT_EQ(sound->LoadClip("Sound/absent"), nullptr);  // logged, still listed
  EXPECT_EQ(sound->LoadClip("Sound/kick"), kick);
  // Three calls give three entries: a repeated clip is not merged, and the failed load keeps its
  // place as the null at index 1.
  ASSERT_EQ(sound->Clips().size(), 3U);
  EXPECT_EQ(sound->Clips()[1], nullptr);

  // The unload meets a null entry and the same clip twice. The test's own pointer keeps the clip
  // object alive, so its data state can still be asked for afterwards.
  sound->UnLoadClipAsset();
  EXPECT_FALSE(kick->IsDataLoaded());
  EXPECT_TRUE(sound->Clips().empty());
  EXPECT_EQ(sound->Controller()->CategoryCount(), 0U);
  EXPECT_EQ(sound->Controller()->Play("kick"), nullptr);
}

TEST_F(SoundManagerTest, MissingTemplateLeavesNoControllerAndClipsStillLoad) {
  SoundManager* sound = Create();
  EXPECT_EQ(sound->Controller(), nullptr);
  EXPECT_EQ(sound->LoadClip("Sound/none"), nullptr);
  // The list holds a single null here and there is no controller whose categories could be
  // cleared, so the unload has to manage without either.
  sound->UnLoadClipAsset();
  EXPECT_TRUE(sound->Clips().empty());
}

TEST_F(SoundManagerTest, ScriptsLoadAndUnloadClipsThroughTheHelper) {
  AddControllerTemplate();
  auto kick = std::make_shared<engine::AudioClip>("kick", 8000, 1, 4000);
  engine::Resources::Add("Sound/kick", kick);
  engine::GameObject::Create(Facade::kManagerObjectName);
  AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  AppFacade::Instance().AddManager<AssetBundleManager>(ManagerName::AssetBundle);
  auto* sound = AppFacade::Instance().AddManager<SoundManager>(ManagerName::Sound);
  // The script reads name and length after UnLoadClipAsset, so both must outlast the clip's data.
  // The length comes from 4000 samples at 8000 per second, which is 0.5. A clip that was not found
  // must reach Lua as nil.
  const ::lua::CallResult r = LuaManager::lua->DoString(
      "local s = LuaHelper.GetSoundManager() local c = s:LoadClip('Sound/kick') "
      "local none = s:LoadClip('Sound/none') s:UnLoadClipAsset() return c.name, c.length, none == nil");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.values.size(), 3U);
  EXPECT_EQ(r.values[0].ToText(), "kick");
  EXPECT_EQ(r.values[1].ToText(), "0.5");
  EXPECT_EQ(r.values[2].ToText(), "true");
  EXPECT_FALSE(kick->IsDataLoaded());
  EXPECT_TRUE(sound->Clips().empty());
}

// Bundle files of one clip each, and the managers as the start-up adds them, driven from scripts.
class SoundBundleTest : public SoundManagerTest {
 protected:
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return from the function, which a
  // constructor does not allow.
  SoundBundleTest() {
    AddControllerTemplate();
    for (const char* name : {"kick", "whistle", "crowd"}) {
      EXPECT_TRUE(engine::AssetBundleWriter()
                      .AddAudioClip(engine::AudioClip(name, 8000, 1, 8000))
                      .WriteFile(dir / (std::string(name) + ".assetbundle")));
    }
    engine::GameObject::Create(Facade::kManagerObjectName);
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    assets = AppFacade::Instance().AddManager<AssetBundleManager>(ManagerName::AssetBundle);
    sound = AppFacade::Instance().AddManager<SoundManager>(ManagerName::Sound);
    // The scripts name bundles by these globals. "none" gets a path but no file was written for
    // it, so loading it must fail.
    for (const char* name : {"kick", "whistle", "crowd", "none"}) LuaManager::lua->Globals().Set(name, Path(name));
    // note writes 'nil' for a missing clip, so a callback made with nil can be told from no
    // callback at all. seen joins the names noted so far and starts a new table, so a second call
    // reports only what came in between.
    EXPECT_TRUE(LuaManager::lua->DoString(R"(
      s = LuaHelper.GetSoundManager()
      got = {}
      function note(clip) got[#got + 1] = clip and clip.name or 'nil' end
      function seen() local t = table.concat(got, ',') got = {} return t end)")
                    .ok);
  }
  ~SoundBundleTest() override { std::filesystem::remove_all(dir); }
  [[nodiscard]] std::string Path(const std::string& name) const { return (dir / (name + ".assetbundle")).string(); }
  static std::string Run(const std::string& code) {
    const ::lua::CallResult r = LuaManager::lua->DoString(code);
    return r.ok ? (r.values.empty() ? "" : r.values[0].ToText()) : "error: " + r.error;
  }
  // Each entry is followed by a space and a null one reads "null", so two kicks give "kick kick "
  // with the space at the end.
  [[nodiscard]] std::string Listed() const {
    std::string names;
    for (const auto& clip : sound->Clips()) names += (clip ? clip->GetName() : "null") + " ";
    return names;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.02f);
  }

  const std::filesystem::path dir = testing::PackageTree::FreshFolder("sound-bundles");
  AssetBundleManager* assets = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SoundBundleTest, BundleClipsLoadAtOnceOrOverFramesAndAreListedInOrder) {
  // This load puts kick in the cache, which the next step relies on: whistle is requested first
  // there, yet only kick is delivered at once.
  EXPECT_EQ(Run("return s:LoadClipAsset(kick).name"), "kick");
  // A cached clip is listed and handed to the script before the call returns; the others later.
  EXPECT_EQ(Run("s:LoadClipAssetAsync(whistle, note) s:LoadClipAssetAsync(kick, note) return seen()"), "kick");
  EXPECT_EQ(Listed(), "kick kick ");
  Frames(4);
  EXPECT_EQ(Run("return seen()"), "whistle");
  EXPECT_EQ(Listed(), "kick kick whistle ");
  EXPECT_EQ(Run("return s:LoadClipAsset(kick) == s:LoadClipAsset(kick)"), "true");  // one cached clip
  // A missing bundle: the synchronous load lists and returns null; the asynchronous one calls nothing.
  EXPECT_EQ(Run("return s:LoadClipAsset(none) == nil"), "true");
  // Adds no entry to the list, unlike the synchronous failure above. The six entries checked below
  // are kick, kick and whistle from before, two kicks from the comparison and one null.
  Run("s:LoadClipAssetAsync(none, note)");
  Frames(4);
  EXPECT_EQ(Run("return seen()"), "");
  EXPECT_EQ(Listed(), "kick kick whistle kick kick null ");

  // Dropping the cache unloads every listed clip and the audio categories.
  const auto kickClip = sound->Clips().front();
  sound->Controller()->AddItem("ball", "kick", kickClip);
  assets->RemoveCache();
  EXPECT_EQ(Listed(), "");
  EXPECT_FALSE(kickClip->IsDataLoaded());
  EXPECT_EQ(sound->Controller()->CategoryCount(), 0u);
}

TEST_F(SoundBundleTest, ASoundManagerDestroyedBeforeTheCacheIsRemovedIsNotTold) {
  const auto clip = sound->LoadClipAsset(Path("kick"));
  // The frame that follows lets the destruction finish before the cache is removed. Clip data that
  // is still loaded then shows that the manager's unload did not run.
  engine::Object::Destroy(sound);
  Frames(1);
  assets->RemoveCache();  // reaches no freed listener
  EXPECT_TRUE(clip->IsDataLoaded());
}

TEST_F(SoundBundleTest, AsyncCallbacksCheckTheFunctionAndTheManager) {
  // Set up before the loads start, so that the refusal logged during the later frames is captured.
  engine::testing_support::LogCapture log;
  // No function: the clip is still listed.
  Run("s:LoadClipAssetAsync(whistle, nil)");
  // A function released before the clip arrives is refused, logged.
  ::lua::LuaFunction released = LuaManager::lua->GetFunction("note");
  sound->LoadClipAssetAsync(Path("kick"), released);
  // Disposed after the request but before a frame has run, so the function is valid when passed
  // and dead when the clip arrives. Only this handle is released: the global note still works for
  // the crowd load below.
  released.Dispose();
  Frames(4);
  EXPECT_EQ(Listed(), "whistle kick ");
  EXPECT_NE(log.Text().find("LuaFunction has been disposed"), std::string::npos);
  EXPECT_EQ(Run("return seen()"), "");

  // A manager destroyed while its load runs lists nothing; the script still gets its clip.
  Run("s:LoadClipAssetAsync(crowd, note)");
  // crowd was not loaded before in this test, so its load is still running here. The asset manager
  // stays alive and finishes it. The sound pointer must not be used from here on.
  engine::Object::Destroy(sound);
  Frames(4);
  EXPECT_EQ(Run("return seen()"), "crowd");

}

}  // namespace
}  // namespace Corvane
