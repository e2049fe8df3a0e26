/*
 * Checks a component that saves typed values in the player preferences, either under a key
 * prefixed with the player's id or under a common key without it. Each test gets an engine whose
 * paths lie in a fresh folder, so stored values do not leak between tests. Calling Start again
 * within a test acts as a restart: the folder stays, while the engine and the component are new.
 */
#include "framework/storage/DataManager.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "framework/testing/PackageTree.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;

struct Profile {
  int level = 0;
  std::string name;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Profile, level, name)
};

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing::PackageTree::FreshFolder(std::string("datamanager-") +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Start();
  }
  void TearDown() override {
    // The engine goes before the folder its paths point into.
    engine.reset();
    fs::remove_all(root);
  }
  void Start() {
    // Ends the old engine before the new one is built; the assignment below alone would have both
    // alive at once. `data` then points to a destroyed component until it is set again.
    engine.reset();
    engine::EngineConfig config;
    config.paths = engine::DevicePaths::UnderRoot(root);
    engine = std::make_unique<engine::Engine>(config);
    data = engine::GameObject::Create("GameManager")->AddComponent<DataManager>();
  }
  fs::path root;
  std::unique_ptr<engine::Engine> engine;
  DataManager* data = nullptr;
};

TEST_F(DataManagerTest, PlayerPrefixAndCommonKeys) {
  EXPECT_EQ(DataManager::Instance, data);
  data->SetID("42");
  data->SaveIntDate("x", 5, false);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("42x"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("x"));
  EXPECT_EQ(data->GetIntData("x", false), 5);
  // The common key is plain "x", while the value was saved as "42x", so the default comes back.
  EXPECT_EQ(data->GetIntData("x", true), -1);
  data->SaveStrDate("SceneName", "Court02", true);
  EXPECT_EQ(engine::PlayerPrefs::GetString("SceneName"), "Court02");

  // A value saved under the id is not seen by the next start, whose id is empty.
  data->SaveIntDate("FPSFrames", 60, false);
  Start();
  EXPECT_EQ(data->GetID(), "");
  EXPECT_EQ(data->GetIntData("FPSFrames", false), -1);
  // With an empty id the prefixed key is just "SceneName", the same one the common save used.
  EXPECT_EQ(data->GetStrData("SceneName", false), "Court02");
  data->SetID("42");
  EXPECT_EQ(data->GetIntData("FPSFrames", false), 60);
}

TEST_F(DataManagerTest, DefaultsAndKinds) {
  EXPECT_EQ(data->GetIntData("none", false), -1);
  EXPECT_EQ(data->GetFloatData("none", false), -1.0f);
  EXPECT_FALSE(data->GetBoolData("none", false));
  EXPECT_EQ(data->GetStrData("none", false), "");
  EXPECT_EQ(data->GetObjectData<Profile>("none", false).level, 0);

  data->SaveBoolDate("k", true, false);
  EXPECT_EQ(data->GetIntData("k", false), 1);
  EXPECT_TRUE(data->GetBoolData("k", false));
  data->SaveIntDate("k", 2, false);
  // Booleans are stored as ints: true is 1, and a stored 2 does not read as true.
  EXPECT_FALSE(data->GetBoolData("k", false));
  data->SaveFloatDate("f", 0.25f, false);
  EXPECT_EQ(data->GetFloatData("f", false), 0.25f);

  data->SaveObjectDate("p", Profile{7, "Ana"}, false);
  EXPECT_EQ(engine::PlayerPrefs::GetString("p"), R"({"level":7,"name":"Ana"})");
  const auto back = data->GetObjectData<Profile>("p", false);
  EXPECT_EQ(back.level, 7);
  EXPECT_EQ(back.name, "Ana");
  // Stored text that is not JSON for the type reads as a new object instead of failing.
  data->SaveStrDate("p", "{not json", false);
  EXPECT_EQ(data->GetObjectData<Profile>("p", false).level, 0);
  // The failed read leaves the stored text as it was.
  EXPECT_EQ(data->GetStrData("p", false), "{not json");
}

TEST_F(DataManagerTest, SavesAtOnceAndClearsEveryKey) {
  data->SetID("7");
  data->SaveIntDate("mail01", 1, false);
  engine::PlayerPrefs::SetInt("FirstExtract", 1);
  engine::PlayerPrefs::SetInt("read", 1);
  data->SaveStrDate("SceneName", "Court03", false);
  // Every save is on disk before the engine goes: a crash after it loses nothing.
  engine::PrefsStore onDisk(engine->Prefs().File());
  EXPECT_EQ(onDisk.GetInt("7mail01"), 1);
  EXPECT_EQ(onDisk.GetInt("FirstExtract"), 1);

  // Clears keys with the id prefix as well as those set directly through PlayerPrefs.
  data->CallDataManager();
  engine::PrefsStore cleared(engine->Prefs().File());
  for (const char* key : {"7mail01", "FirstExtract", "read", "7SceneName"}) EXPECT_FALSE(cleared.HasKey(key)) << key;
}

}  // namespace
}  // namespace Corvane
