/*
 * Feeds INI text to the INIConfig singleton and checks which values reach the static AppConst
 * fields, which warnings are logged and what the typed readers return. InitINI takes the text, or
 * nullopt for a missing resource, and fills AppConst from the [Config] section. The typed readers
 * can then be asked for keys of any section, each with a fallback for a missing or unreadable
 * value. The singleton and AppConst outlive a single test, so the fixture overwrites the fields
 * before each test and closes the reader after it.
 */
#include "framework/config/INIConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "framework/config/AppConst.h"
#include "platform/engine/tests/TestSupport.h"

namespace Corvane {
namespace {

// The warnings logged while it lived, one per line.
class LogCapture {
 public:
  // Goes through the captured text line by line and keeps those with the warning level tag. Each
  // kept line ends in one newline, so counting newlines in the result counts the warnings.
  [[nodiscard]] std::string Warnings() const {
    std::istringstream lines(capture_.Text());
    std::string warnings;
    for (std::string line; std::getline(lines, line);)
      if (line.find("] [warning] ") != std::string::npos) warnings += line + "\n";
    return warnings;
  }

 private:
  // The full name is needed because this wrapper has the same name as the class it wraps.
  engine::testing_support::LogCapture capture_;
};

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
  // The instance lives on after the test, so without this the next test would start with the old
  // text still open.
  void TearDown() override { INIConfig::Instance().CloseINI(); }
  static INIConfig& Ini() { return INIConfig::Instance(); }
};

TEST_F(INIConfigTest, MissingResourceIsOneWarningAndStoresEveryDefault) {
  LogCapture capture;
  // nullopt stands for a resource that was not found, which differs from a resource with empty
  // text.
  Ini().InitINI("NoSuchConfig", std::nullopt);
  const std::string warnings = capture.Warnings();
  EXPECT_NE(warnings.find("Config/NoSuchConfig not found"), std::string::npos) << warnings;
  // The missing file is reported once, not once more for each key that falls back to its default.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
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
  // Blanks around keys and values are dropped, and lines that begin with ";" or "#" are skipped.
  // The ";" inside the WebUrl value does not start a comment.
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
                                    "WebUrl=http://127.0.0.1:8080/res=a;b/\n"
                                    "PackageList=lua,art\n"));
  EXPECT_TRUE(AppConst::DebugMode);
  EXPECT_FALSE(AppConst::UpdateMode);
  EXPECT_FALSE(AppConst::LuaBundleMode);
  EXPECT_EQ(AppConst::TimerInterval, 5);
  EXPECT_EQ(AppConst::GameFrameRate, 60);
  // AppName is read from the key "Corvane", which is also its default value.
  EXPECT_EQ(AppConst::AppName, "MyGame");
  EXPECT_EQ(AppConst::WebUrl, "http://127.0.0.1:8080/res=a;b/");  // split at the first "=" only
  EXPECT_EQ(AppConst::PackageList, "lua,art");
}

TEST_F(INIConfigTest, OnlySoundKeyValueLinesAreRead) {
  // Past the 200-byte cut of the library read before.
  const std::string longUrl = "http://127.0.0.1:1/" + std::string(300, 'u') + "/";
  // The filler alone is kMaxLineBytes long, so with the key and the rest of the URL the line is
  // over the limit.
  const std::string overLimit = "WebUrl=http://127.0.0.1:1/" + std::string(IniText::kMaxLineBytes, 'x') + "/";
  struct Case {
    const char* name;
    std::string text;  // after "[Config]\n"
    bool debugMode;
    int frameRate;
    std::string appName;
    std::string webUrl;
    const char* warning;  // a warning that must be logged, or nullptr for none
  };
  const std::string kUrl = INIConfig::kDefaultWebUrl;
  // A refused value gives the default and not a partial result: GameFrameRate=12.5 stays at 30
  // instead of becoming 12, and -5 parses but breaks the range rule, so it gives 30 too. For a
  // bool every nonzero number tried counts as true, even -3. An oversized line also cancels an
  // earlier good value of its key, and a NUL byte discards the whole text, including the sound
  // GameFrameRate=60 before it.
  const Case cases[] = {
      {"bool as a word", "DebugMode=true", false, 30, "Corvane", kUrl, "is not a number"},
      {"bool 1", "DebugMode=1", true, 30, "Corvane", kUrl, nullptr},
      {"bool -3", "DebugMode=-3", true, 30, "Corvane", kUrl, nullptr},
      {"bool empty", "DebugMode=", false, 30, "Corvane", kUrl, "is not a number"},
      {"colon form", "DebugMode: 1", false, 30, "Corvane", kUrl, "line 2: not key=value"},
      {"no equals sign", "no equals sign here\nGameFrameRate=20", false, 20, "Corvane", kUrl,
       "not key=value"},
      {"no key", "=5", false, 30, "Corvane", kUrl, "no key before"},
      {"fraction", "GameFrameRate=12.5", false, 30, "Corvane", kUrl, "is not a number"},
      {"too large", "GameFrameRate=99999999999", false, 30, "Corvane", kUrl, "is not a number"},
      {"plus sign", "GameFrameRate=+45", false, 45, "Corvane", kUrl, nullptr},
      {"negative frame rate", "GameFrameRate=-5", false, 30, "Corvane", kUrl,
       "GameFrameRate = \"-5\" must not be negative"},
      {"empty application name", "Corvane=", false, 30, "Corvane", kUrl,
       "Corvane = \"\" must be a folder name"},
      {"application name with a path", "Corvane=../up", false, 30, "Corvane", kUrl, "must be a folder name"},
      {"application name", "Corvane=MyGame", false, 30, "MyGame", kUrl, nullptr},
      {"URL without scheme", "WebUrl=127.0.0.1/res/", false, 30, "Corvane", kUrl,
       "must be an http:// or https:// URL"},
      {"URL without final slash", "WebUrl=https://res.example/a", false, 30, "Corvane", kUrl, "ending with"},
      {"long value read whole", "WebUrl=" + longUrl, false, 30, "Corvane", longUrl, nullptr},
      {"value over the limit", overLimit, false, 30, "Corvane", kUrl, "the value of WebUrl is longer than"},
      {"over the limit drops an earlier value", "WebUrl=https://a.example/\n" + overLimit, false, 30,
       "Corvane", kUrl, "the value of WebUrl"},
      {"long comment", "; " + overLimit + "\nGameFrameRate=7", false, 7, "Corvane", kUrl, nullptr},
      {"last line wins", "GameFrameRate=10\nGameFrameRate=11", false, 11, "Corvane", kUrl, nullptr},
      {"CRLF lines and blanks", "GameFrameRate = 12 \r\nDebugMode=1\r", true, 12, "Corvane", kUrl, nullptr},
      {"unclosed section hides its keys", "[Other\nGameFrameRate=99", false, 30, "Corvane", kUrl,
       "unclosed section"},
      {"NUL byte", std::string("GameFrameRate=60\nDebugMode=1") + '\0', false, 30, "Corvane", kUrl,
       "holds a NUL byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework calls SetUp once per test, not once per loop turn. Without this call, a
    // field that InitINI failed to write could still hold the right value from the case before.
    SetUp();
    // A new capture for each case keeps the warnings of earlier cases out of the count.
    LogCapture capture;
    // The newline added at the end completes the last "\r" of the CRLF case.
    Ini().InitINI("Game", "[Config]\n" + c.text + "\n");
    EXPECT_EQ(AppConst::DebugMode, c.debugMode);
    EXPECT_EQ(AppConst::GameFrameRate, c.frameRate);
    EXPECT_EQ(AppConst::AppName, c.appName);
    EXPECT_EQ(AppConst::WebUrl, c.webUrl);
    EXPECT_TRUE(AppConst::UpdateMode);  // absent: the table's default, not the old value
    EXPECT_EQ(AppConst::PackageList, "lua");
    const std::string warnings = capture.Warnings();
    if (c.warning == nullptr) {
      EXPECT_EQ(warnings, "");
    } else {
      EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
      // One bad line must not cause follow-up warnings: the key hidden behind the unclosed
      // section, for example, is dropped without a warning of its own.
      EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << "one warning: " << warnings;
    }
  }
}

TEST_F(INIConfigTest, TypedReadersOfOtherSections) {
  using namespace std::chrono;
  Ini().InitINI("Game", std::string("[Extra]\n"
                                    "Big=-9000000000\nRatio=0.25\nBytes=aGk=\nBadBytes=a*b\n"
                                    "When=2024-02-29 13:45:10\nDay=2024-03-01\nBadDay=2023-02-29\nBadTime=2024-01-01 25:00:00\n"));
  // This date appears nowhere in the text, so getting it back can only mean that the fallback was
  // used.
  const INIConfig::DateTime fallback = sys_days{year{2000} / 1 / 1};
  // The value does not fit in 32 bits. The long reader returns it whole, while ReadIntValue below
  // gives its fallback 7 rather than a truncated number.
  EXPECT_EQ(Ini().ReadLongValue("Big", 0, "Extra"), -9'000'000'000);
  EXPECT_EQ(Ini().ReadDoubleValue("Ratio", 0, "Extra"), 0.25);
  EXPECT_EQ(Ini().ReadStringValue("Missing", "dflt", "Extra"), "dflt");
  EXPECT_EQ(Ini().ReadIntValue("Big", 7, "Extra"), 7);
  // The value is Base64 and ends in "=" itself, which survives because the line is split at its
  // first "=". The "*" in BadBytes is outside the Base64 alphabet, so the fallback is returned.
  EXPECT_EQ(Ini().ReadByteValue("Bytes", {}, "Extra"), (std::vector<std::uint8_t>{'h', 'i'}));
  EXPECT_EQ(Ini().ReadByteValue("BadBytes", {1}, "Extra"), std::vector<std::uint8_t>{1});
  // 2024 is a leap year, so 29 February exists. The same day in 2023 gives the fallback and is not
  // moved on to 1 March, and hour 25 is refused in the same way.
  EXPECT_EQ(Ini().ReadDateTimeValue("When", fallback, "Extra"),
            sys_days{year{2024} / 2 / 29} + hours{13} + minutes{45} + seconds{10});
  // A date without a time is read as midnight of that day.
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
  // The key gave 60 before Dispose. Getting the fallback 1 now shows that the parsed values are
  // gone, not just the path.
  EXPECT_EQ(Ini().ReadIntValue("GameFrameRate", 1), 1);
}

}  // namespace
}  // namespace Corvane
