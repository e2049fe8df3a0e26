#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs of the suite (several build presets) apart.
    dir = fs::temp_directory_path() / ("prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    file = dir / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, file;
};

TEST_F(PrefsTest, TypedValuesDefaultsAndReload) {
  {
    PrefsStore prefs(file);
    prefs.SetInt("FirstExtract", 1);
    prefs.SetFloat("volume", 0.35f);
    prefs.SetString("SceneName", "Court02 \xE7\x90\x83");
    prefs.SetInt("gone", 5);
    prefs.DeleteKey("gone");
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);  // another kind reads the default
    EXPECT_EQ(prefs.GetString("missing"), "");
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.IsDirty());
  }
  PrefsStore reloaded(file);
  EXPECT_EQ(reloaded.GetInt("FirstExtract"), 1);
  EXPECT_FLOAT_EQ(reloaded.GetFloat("volume"), 0.35f);
  EXPECT_EQ(reloaded.GetString("SceneName"), "Court02 \xE7\x90\x83");
  EXPECT_FALSE(reloaded.HasKey("gone"));
  reloaded.DeleteAll();
  EXPECT_FALSE(reloaded.HasKey("FirstExtract"));
}

TEST_F(PrefsTest, NonFiniteFloatsStayOutOfTheFileSoTheRestReloads) {
  {
    PrefsStore prefs(file);
    prefs.SetInt("FirstExtract", 1);
    prefs.SetFloat("volume", std::numeric_limits<float>::infinity());
    prefs.SetFloat("pitch", std::nanf(""));
    testing_support::LogCapture capture;
    ASSERT_TRUE(prefs.Save());
    EXPECT_NE(capture.Text().find("volume"), std::string::npos);
    EXPECT_TRUE(std::isinf(prefs.GetFloat("volume")));  // the store keeps it for the session
  }
  // Written as null, they once made the whole file unreadable at the next start.
  PrefsStore reloaded(file);
  EXPECT_EQ(reloaded.GetInt("FirstExtract"), 1);
  EXPECT_FALSE(reloaded.HasKey("volume"));
  EXPECT_FALSE(reloaded.HasKey("pitch"));
}

TEST_F(PrefsTest, CrashBetweenWriteAndRenameKeepsTheLastSave) {
  {
    PrefsStore prefs(file);
    prefs.SetInt("FPSFrames", 30);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("FPSFrames", 60);
    ASSERT_TRUE(prefs.WriteTemporary());  // ... and the process dies before the rename
  }
  {
    PrefsStore afterCrash(file);
    EXPECT_EQ(afterCrash.GetInt("FPSFrames"), 30);
    afterCrash.SetInt("FPSFrames", 45);
    ASSERT_TRUE(afterCrash.Save());  // the stale temporary file is simply replaced
  }
  EXPECT_EQ(PrefsStore(file).GetInt("FPSFrames"), 45);
  EXPECT_FALSE(fs::exists(PrefsStore(file).TemporaryFile()));

  // A torn temporary file from a crash mid-write is never read.
  std::ofstream(PrefsStore(file).TemporaryFile()) << "{\"version\":1,\"val";
  EXPECT_EQ(PrefsStore(file).GetInt("FPSFrames"), 45);
}

TEST_F(PrefsTest, UnreadableFileStartsEmptyAndIsLogged) {
  fs::create_directories(dir);
  for (const char* content :
       {"not json", R"({"version":2,"values":{}})", R"({"version":1,"values":{"k":{}}})",
        // Numbers beyond their type: their conversion was undefined or wrapped, or gave an infinity.
        R"({"version":1e300,"values":{}})", R"({"version":1,"values":{"k":{"i":1e300}}})",
        R"({"version":1,"values":{"k":{"i":2147483648}}})", R"({"version":1,"values":{"k":{"f":1e300}}})"}) {
    std::ofstream(file, std::ios::trunc) << content;
    testing_support::LogCapture capture;
    PrefsStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("k")) << content;
    EXPECT_NE(capture.Text().find("cannot be read"), std::string::npos) << content;
  }
}

TEST_F(PrefsTest, EngineSavesDirtyPrefsOnShutdown) {
  {
    EngineConfig config;
    config.paths = DevicePaths::UnderRoot(dir);
    Engine engine(config);
    PlayerPrefs::SetString("read", "1");
  }
  EXPECT_EQ(PrefsStore(dir / "persistent" / "prefs.json").GetString("read"), "1");
}

}  // namespace
}  // namespace engine
