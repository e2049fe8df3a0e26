#include <gtest/gtest.h>

#include <memory>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/sound/AudioController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Corvane {
namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void AddControllerTemplate() {
    engine::PrefabNode root;
    root.name = "AudioControllerTemplate";
    root.components.push_back({std::string(AudioController::kTypeName), {}});
    engine::Resources::Add(std::string(SoundManager::kControllerTemplate),
                           std::make_shared<engine::Prefab>("AudioController", root));
  }
  SoundManager* Create() { return engine::GameObject::Create("GameManager")->AddComponent<SoundManager>(); }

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
  ASSERT_EQ(sound->Clips().size(), 3U);
  EXPECT_EQ(sound->Clips()[1], nullptr);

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
  sound->UnLoadClipAsset();
  EXPECT_TRUE(sound->Clips().empty());
}

TEST_F(SoundManagerTest, ScriptsLoadAndUnloadClipsThroughTheHelper) {
  AddControllerTemplate();
  auto kick = std::make_shared<engine::AudioClip>("kick", 8000, 1, 4000);
  engine::Resources::Add("Sound/kick", kick);
  engine::GameObject::Create(Facade::kManagerObjectName);
  AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  auto* sound = AppFacade::Instance().AddManager<SoundManager>(ManagerName::Sound);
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

}  // namespace
}  // namespace Corvane
