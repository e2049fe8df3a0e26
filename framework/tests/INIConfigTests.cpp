#include "framework/config/INIConfig.h"

#include <gtest/gtest.h>

#include "framework/config/AppConst.h"

namespace Corvane {
namespace {

// Every field the configuration writes, set away from all defaults so that each read is seen.
class INIConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppConst::DebugMode = true;
    AppConst::UpdateMode = false;
    AppConst::LuaBundleMode = false;
    AppConst::TimerInterval = -9;
    AppConst::GameFrameRate = -9;
    AppConst::AppName = "stale";
    AppConst::WebUrl = "stale";
    AppConst::PackageList = "stale";
  }
  void TearDown() override { INIConfig::Instance().CloseINI(); }
  static INIConfig& Ini() { return INIConfig::Instance(); }
};

TEST_F(INIConfigTest, MissingResourceStoresEveryDefault) {
  Ini().InitINI("NoSuchConfig", std::nullopt);
  EXPECT_EQ(Ini().ConfigPath(), "Config/NoSuchConfig");
  EXPECT_FALSE(AppConst::DebugMode);
  EXPECT_TRUE(AppConst::UpdateMode);
  EXPECT_TRUE(AppConst::LuaBundleMode);
  EXPECT_EQ(AppConst::TimerInterval, 1);
  EXPECT_EQ(AppConst::GameFrameRate, 30);
  EXPECT_EQ(AppConst::AppName, "Corvane");
  EXPECT_EQ(AppConst::WebUrl, INIConfig::kDefaultWebUrl);
  EXPECT_EQ(AppConst::PackageList, "lua");
}

TEST_F(INIConfigTest, ReadsTheConfigSectionOnly) {
  Ini().InitINI("Game", std::string("; settings\n"
                                    "[Other]\nDebugMode=1\nGameFrameRate=99\n"
                                    "[Config]\n"
                                    "# comment line\n"
                                    "  DebugMode = 1  \n"
                                    "UpdateMode=0\n"
                                    "LuaBundleMode=0\n"
                                    "TimerInterval= 5\n"
                                    "GameFrameRate=60\n"
                                    "Corvane=MyGame\n"
                                    "WebUrl=http://127.0.0.1:8080/res/?a=b;c\n"
                                    "PackageList=lua,art\n"));
  EXPECT_TRUE(AppConst::DebugMode);
  EXPECT_FALSE(AppConst::UpdateMode);
  EXPECT_FALSE(AppConst::LuaBundleMode);
  EXPECT_EQ(AppConst::TimerInterval, 5);
  EXPECT_EQ(AppConst::GameFrameRate, 60);
  EXPECT_EQ(AppConst::AppName, "MyGame");
  EXPECT_EQ(AppConst::WebUrl, "http://127.0.0.1:8080/res/?a=b;c");  // split at the first "=" only
  EXPECT_EQ(AppConst::PackageList, "lua,art");
}

TEST_F(INIConfigTest, MalformedOrMissingValuesKeepTheTableDefault) {
  struct Case {
    const char* line;
    bool debugMode;
    int frameRate;
  };
  const Case cases[] = {
      {"DebugMode=true", false, 30},          // a bool is written as an integer
      {"DebugMode=1", true, 30},
      {"DebugMode=-3", true, 30},
      {"DebugMode=0", false, 30},
      {"DebugMode=", false, 30},
      {"GameFrameRate=abc", false, 30},
      {"GameFrameRate=12.5", false, 30},
      {"GameFrameRate=99999999999", false, 30},  // does not fit an int
      {"GameFrameRate=+45", false, 45},
      {"no equals sign here\nGameFrameRate=20", false, 20},
  };
  for (const Case& c : cases) {
    SetUp();
    Ini().InitINI("Game", "[Config]\n" + std::string(c.line) + "\n");
    EXPECT_EQ(AppConst::DebugMode, c.debugMode) << c.line;
    EXPECT_EQ(AppConst::GameFrameRate, c.frameRate) << c.line;
    EXPECT_TRUE(AppConst::UpdateMode) << c.line;  // absent: the table's default, not the old value
    EXPECT_EQ(AppConst::WebUrl, INIConfig::kDefaultWebUrl) << c.line;
  }
}

TEST_F(INIConfigTest, TypedReadersOfOtherSections) {
  using namespace std::chrono;
  Ini().InitINI("Game", std::string("[Extra]\n"
                                    "Big=-9000000000\nRatio=0.25\nBytes=aGk=\nBadBytes=a*b\n"
                                    "When=2024-02-29 13:45:10\nDay=2024-03-01\nBadDay=2023-02-29\nBadTime=2024-01-01 25:00:00\n"));
  const INIConfig::DateTime fallback = sys_days{year{2000} / 1 / 1};
  EXPECT_EQ(Ini().ReadLongValue("Big", 0, "Extra"), -9'000'000'000);
  EXPECT_EQ(Ini().ReadDoubleValue("Ratio", 0, "Extra"), 0.25);
  EXPECT_EQ(Ini().ReadStringValue("Missing", "dflt", "Extra"), "dflt");
  EXPECT_EQ(Ini().ReadIntValue("Big", 7, "Extra"), 7);
  EXPECT_EQ(Ini().ReadByteValue("Bytes", {}, "Extra"), (std::vector<std::uint8_t>{'h', 'i'}));
  EXPECT_EQ(Ini().ReadByteValue("BadBytes", {1}, "Extra"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(Ini().ReadDateTimeValue("When", fallback, "Extra"),
            sys_days{year{2024} / 2 / 29} + hours{13} + minutes{45} + seconds{10});
  EXPECT_EQ(Ini().ReadDateTimeValue("Day", fallback, "Extra"), sys_days{year{2024} / 3 / 1});
  EXPECT_EQ(Ini().ReadDateTimeValue("BadDay", fallback, "Extra"), fallback);
  EXPECT_EQ(Ini().ReadDateTimeValue("BadTime", fallback, "Extra"), fallback);
  EXPECT_EQ(Ini().ReadDoubleValue("Ratio", 1.5), 1.5);  // no such key in [Config]
}

TEST_F(INIConfigTest, DisposeClosesTheReaderButKeepsTheInstance) {
  INIConfig* before = &Ini();
  Ini().InitINI("Game", std::string("[Config]\nGameFrameRate=60\n"));
  EXPECT_EQ(Ini().ReadIntValue("GameFrameRate", 1), 60);
  Ini().Dispose();
  EXPECT_EQ(&Ini(), before);
  EXPECT_EQ(Ini().ConfigPath(), "");
  EXPECT_EQ(Ini().ReadIntValue("GameFrameRate", 1), 1);
}

}  // namespace
}  // namespace Corvane
