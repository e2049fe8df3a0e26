/*
 * Exercises scene loading through callbacks that the fixture registers under scene names, each
 * creating one object whose presence shows whether its scene is loaded. Loads outside a frame
 * happen at once, loads requested inside one wait for its end, and asynchronous loads advance with
 * each Engine::Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::RegisterScene("Boot", [](Scene) { GameObject::Create("BootObject"); });
    SceneManager::RegisterScene("Court", [](Scene) { GameObject::Create("Pitch"); }, 4);
  }
  Engine engine;
};

TEST_F(SceneTest, SingleLoadKeepsOnlyPersistentObjects) {
  ASSERT_TRUE(SceneManager::LoadScene("Boot"));
  GameObject* manager = GameObject::Create("GameManager");
  Object::DontDestroyOnLoad(manager);
  Ref<GameObject> bootObject = GameObject::Find("BootObject");
  ASSERT_TRUE(bootObject);
  EXPECT_EQ(bootObject->GetScene().Name(), "Boot");

  std::vector<std::string> loaded;
  std::vector<std::string> unloaded;
  // Declared ahead of the call because the listener needs its own id, which is known only after
  // AddSceneLoaded returns.
  std::uint64_t once = 0;
  once = SceneManager::AddSceneLoaded([&](Scene s, LoadSceneMode) {
    loaded.push_back(s.Name());
    SceneManager::RemoveSceneLoaded(once);  // removing itself inside the call
  });
  SceneManager::AddSceneUnloaded([&](Scene) { unloaded.push_back("x"); });

  EXPECT_TRUE(SceneManager::LoadScene("Court"));  // outside a frame: at once
  EXPECT_FALSE(bootObject);
  EXPECT_NE(GameObject::Find("Pitch"), nullptr);
  EXPECT_EQ(GameObject::Find("GameManager"), manager);
  EXPECT_EQ(manager->GetScene().Name(), SceneSystem::kPersistentSceneName);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Court");
  // The persistent scene still holds the manager but is not counted.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  SceneManager::LoadScene("Boot");
  // The listener removed itself during its first call, so loading Boot adds no second entry.
  EXPECT_EQ(loaded, std::vector<std::string>{"Court"});
  // Boot went when Court was loaded, and Court when Boot came back.
  EXPECT_EQ(unloaded.size(), 2u);

  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, SyncLoadDuringAFrameHappensAtItsEnd) {
  class Loader : public Behaviour {
   protected:
    void Update() override {
      SceneManager::LoadScene("Court");
      // The load is still waiting at this point, so Pitch must not be found.
      seenDuringFrame = GameObject::Find("Pitch") != nullptr;
    }

   public:
    // Starts as true so that the test fails if Update never runs.
    bool seenDuringFrame = true;
  };
  SceneManager::LoadScene("Boot");
  GameObject* host = GameObject::Create("Host");
  // Without this the single load would destroy the host, and loader would be read after its object
  // had gone.
  Object::DontDestroyOnLoad(host);
  auto* loader = host->AddComponent<Loader>();
  engine.Step(0.02f);
  EXPECT_FALSE(loader->seenDuringFrame);
  EXPECT_NE(GameObject::Find("Pitch"), nullptr);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsActivation) {
  SceneManager::LoadScene("Boot");
  auto op = SceneManager::LoadSceneAsync("Court", LoadSceneMode::Additive);
  ASSERT_NE(op, nullptr);
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    engine.Step(0.02f);
    progress.push_back(op->Progress());
  }
  // Progress climbs to 0.9 in four equal parts of 0.225, one per frame, and stays there while
  // activation is held back.
  const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
  for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(GameObject::Find("Pitch"), nullptr);

  op->SetAllowSceneActivation(true);
  engine.Step(0.02f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_NE(GameObject::Find("BootObject"), nullptr);  // additive: the boot scene stays
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Boot");

  auto unload = SceneManager::UnloadSceneAsync("Court");
  ASSERT_NE(unload, nullptr);
  // The unload, too, is carried out by the next step.
  engine.Step(0.02f);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_EQ(GameObject::Find("Pitch"), nullptr);
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Boot"), nullptr);  // the only scene left
}

}  // namespace
}  // namespace engine
