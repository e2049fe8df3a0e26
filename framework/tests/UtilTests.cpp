/*
 * Checks the conversion, time text, hashing and path helpers that need no scene. Most tests are
 * tables of inputs and expected results, where an empty optional stands for a conversion that must
 * fail. Results that depend on the clock or the platform take these as arguments, so the tables
 * give the same answer on any machine. The file tests work in a temporary folder of their own,
 * made before and removed after each test.
 */
#include "framework/util/Util.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include <unistd.h>

#include <gtest/gtest.h>

namespace Corvane {
namespace {

namespace fs = std::filesystem;

TEST(Util, IntAndLongRoundHalvesToEvenAndParseTexts) {
  struct Case {
    ScriptValue in;
    std::optional<std::int64_t> asInt;
    std::optional<std::int64_t> asLong;
  };
  // Numbers are rounded first and checked for range afterwards: 2147483647.4 becomes 2147483647
  // and fits an int, while 2147483647.5 goes to the even 2147483648 and fits a long alone. 9.3e18
  // is beyond the largest long, about 9.22e18. Texts are stricter than numbers: "2.5" is refused
  // although 2.5 is accepted, but surrounding spaces and a sign are allowed.
  const Case cases[] = {
      {2.5, 2, 2},
      {3.5, 4, 4},
      {-2.5, -2, -2},
      {-3.7, -4, -4},
      {true, 1, 1},
      {false, 0, 0},
      {std::string(" 42 "), 42, 42},
      {std::string("+7"), 7, 7},
      {std::string("-12"), -12, -12},
      {std::string("2.5"), std::nullopt, std::nullopt},
      {std::string("abc"), std::nullopt, std::nullopt},
      {std::string(""), std::nullopt, std::nullopt},
      {std::string("3000000000"), std::nullopt, 3000000000},
      {2147483647.4, 2147483647, 2147483647},
      {2147483647.5, std::nullopt, 2147483648},
      {-2147483648.5, -2147483648LL, -2147483648LL},
      {9.3e18, std::nullopt, std::nullopt},
      {std::nan(""), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const Result<std::int32_t> i = Util::Int(c.in);
    const Result<std::int64_t> l = Util::Long(c.in);
    // Stops the test on a mismatch, because the checks below read values that must exist.
    ASSERT_EQ(i.Ok(), c.asInt.has_value()) << i.Error();
    ASSERT_EQ(l.Ok(), c.asLong.has_value()) << l.Error();
    if (c.asInt) {
      EXPECT_EQ(i.Value(), *c.asInt);
    }
    if (c.asLong) {
      EXPECT_EQ(l.Value(), *c.asLong);
    }
    if (!i) {
      EXPECT_FALSE(i.Error().empty());
    }
  }
}

TEST(Util, FloatRoundsToTwoPlacesHalvesToEven) {
  struct Case {
    ScriptValue in;
    std::optional<float> out;
  };
  // 0.125 and -0.375 are exact in binary and so are true halves: 12.5 goes to 12 and -37.5 to -38,
  // both even. 1.005 lies just below a half once it is a float and goes down. Unlike Int, texts
  // may have a fraction or an exponent.
  const Case cases[] = {
      {0.129, 0.13F},   {0.13, 0.13F},          {1.005, 1.0F},  // 1.005f is 1.00499999...
      {0.125, 0.12F},   {-0.375, -0.38F},        {true, 1.0F},
      {std::string("2.346"), 2.35F},            {std::string("1e2"), 100.0F},
      {std::string("x1"), std::nullopt},        {std::string(""), std::nullopt},
  };
  for (const Case& c : cases) {
    const Result<float> f = Util::Float(c.in);
    ASSERT_EQ(f.Ok(), c.out.has_value());
    if (c.out) {
      EXPECT_EQ(f.Value(), *c.out);
    }
  }
  EXPECT_EQ(Util::Float(0.129).Value(), Util::Float(0.13).Value());
}

// The value is scaled by 65536 and its fraction cut off: 0.00001 becomes 0.655 and then 0,
// -0.00002 becomes -1.31 and then -1. NaN gives 0, and values out of range stop at the 64-bit
// limits.
TEST(Util, Fixed3TruncatesTowardZeroAndSaturates) {
  EXPECT_EQ(Util::Fixed3(1.0F), 65536);
  EXPECT_EQ(Util::Fixed3(1.5F), 98304);
  EXPECT_EQ(Util::Fixed3(-1.5F), -98304);
  EXPECT_EQ(Util::Fixed3(0.00001F), 0);
  EXPECT_EQ(Util::Fixed3(-0.00002F), -1);
  EXPECT_EQ(Util::Fixed3(std::nanf("")), 0);
  EXPECT_EQ(Util::Fixed3(1e30F), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Util::Fixed3(-1e30F), std::numeric_limits<std::int64_t>::min());
}

// Without an underscore the whole text is returned; with one at the end, nothing is.
TEST(Util, UidTakesTextAfterLastUnderscore) {
  EXPECT_EQ(Util::Uid("room_12_345"), "345");
  EXPECT_EQ(Util::Uid("345"), "345");
  EXPECT_EQ(Util::Uid("room_"), "");
  EXPECT_EQ(Util::Uid(""), "");
}

TEST(Util, ClockMillisecondsAndSecondsAgree) {
  const std::int64_t seconds = Util::GetTim();
  const std::int64_t millis = Util::GetTime();
  // The clock is read twice and a second may tick over in between, so a difference of one is
  // accepted.
  EXPECT_LE(std::abs(millis / 1000 - seconds), 1);
  EXPECT_GT(seconds, 1'700'000'000);  // after November 2023
}

TEST(Util, GetTimerNamesHowLongAgo) {
  constexpr std::int64_t kNow = 1'800'000'000'000;
  struct Case {
    std::int64_t ago;
    const char* text;
  };
  // Each unit is cut, not rounded: one millisecond short of an hour is still 59 minutes. Days are
  // the largest unit, and a time in the future reads like the present.
  const Case cases[] = {
      {0, "刚刚"},
      {59'999, "刚刚"},
      {-5'000'000, "刚刚"},  // a moment in the future
      {60'000, "1分钟以前"},
      {3'599'999, "59分钟以前"},
      {3'600'000, "1小时以前"},
      {86'399'999, "23小时以前"},
      {86'400'000, "1天以前"},
      {10 * 86'400'000LL + 5, "10天以前"},
  };
  for (const Case& c : cases) {
    const Result<std::string> text = Util::GetTimer(std::to_string(kNow - c.ago), kNow);
    ASSERT_TRUE(text) << c.ago;
    EXPECT_EQ(text.Value(), c.text) << c.ago;
  }
  // The distance from the smallest 64-bit number to kNow does not fit in 64 bits. It is held at
  // the largest value, 9223372036854775807 ms, which is 106751991167 whole days.
  EXPECT_EQ(Util::GetTimer("-9223372036854775808", kNow).Value(), "106751991167天以前");  // no overflow
  EXPECT_FALSE(Util::GetTimer("12.5", kNow));
  EXPECT_FALSE(Util::GetTimer("yesterday", kNow));
}

TEST(Util, ClockTextsOfSeconds) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // Minutes do not roll over into hours: 7230 s is 120 * 60 + 30 and reads 120:30. A negative time
  // reads as zero.
  const Case cases[] = {{0, "00:00"},     {5, "00:05"},    {9, "00:09"},     {59, "00:59"},  {60, "01:00"},
                        {65, "01:05"},    {2700, "45:00"}, {7230, "120:30"}, {-5, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(Util::GetStrTimer(c.seconds, "00:00"), c.text) << c.seconds;
  // "00:00" is the one pattern that gives a text here; the others return an empty string, not an
  // error.
  EXPECT_EQ(Util::GetStrTimer(65, "00:00:00"), "");
  EXPECT_EQ(Util::GetStrTimer(65, ""), "");

  EXPECT_EQ(Util::FormatTimer(65.9F), "01:05");
  EXPECT_EQ(Util::FormatTimer(0.99F), "00:00");
  EXPECT_EQ(Util::FormatTimer(6000.0F), "100:00");
  EXPECT_EQ(Util::FormatTimer(-3.0F), "00:00");
  EXPECT_EQ(Util::FormatTimer(std::nanf("")), "00:00");
}

// Gives each test an empty folder named after the process and the test, so tests cannot see each
// other's files.
class UtilFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs of the suite (other build trees) apart.
    root = fs::temp_directory_path() / ("corvane_util_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the content is on disk before a test reads it.
    std::ofstream(path, std::ios::binary) << content;
  }
  fs::path root;
};

TEST_F(UtilFiles, Md5OfTextAndFile) {
  EXPECT_EQ(Util::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Util::md5("中文"), "a7bac2239fcdcb3a067903d8077c4a07");

  std::string big(200'000, 'x');
  // A zero byte in the middle would cut the content short if it were handled as a C string
  // anywhere on the way.
  big[123'456] = '\0';
  Write(root / "a.bin", big);
  const Result<std::string> digest = Util::md5file((root / "a.bin").string());
  ASSERT_TRUE(digest);
  EXPECT_EQ(digest.Value(), Util::md5(big));
  EXPECT_EQ(Util::GetFileText((root / "a.bin").string()).Value(), big);

  // A folder is tried as well as a missing file, since on some systems it can be opened and fails
  // just when it is read. The rest of the message depends on the system, so its start alone is
  // compared.
  for (const fs::path& bad : {root / "missing.bin", root}) {
    const Result<std::string> failed = Util::md5file(bad.string());
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Error().rfind("md5file() fail, error:", 0), 0U) << failed.Error();
    EXPECT_FALSE(Util::GetFileText(bad.string()));
  }
}

TEST(Util, PathsPerPlatform) {
  using P = engine::RuntimePlatform;
  struct Case {
    P platform;
    bool editor;
    bool debug;
    const char* dataPath;
    const char* contentPath;
    const char* relativePath;
  };
  const Case cases[] = {
      {P::Android, false, false, "/persist/myapp/", "jar:file:///data!/assets/", "file:////persist/myapp/"},
      {P::Android, false, true, "/persist/myapp/", "jar:file:///data!/assets/", "file:////persist/myapp/"},
      {P::IPhonePlayer, false, false, "/persist/myapp/", "file:///data/Raw/", "file:////persist/myapp/"},
      {P::OSXEditor, true, false, "/proj/myapp/", "file:///proj/Assets/StreamingAssets/",
       "file:///cwd/dir/Assets/StreamingAssets/"},
      {P::OSXEditor, true, true, "/proj/Assets/StreamingAssets/", "file:///proj/Assets/StreamingAssets/",
       "file:///cwd/dir/Assets/StreamingAssets/"},
      {P::WindowsPlayer, false, false, "c:/myapp/", "/data/StreamingAssets/", "file:///content/"},
      {P::LinuxPlayer, false, false, "/persist/myapp/", "/data/StreamingAssets/", "file:///content/"},
      {P::WindowsPlayer, false, true, "/data/StreamingAssets/", "/data/StreamingAssets/", "file:///content/"},
  };
  for (const Case& c : cases) {
    PlatformFacts facts;
    facts.platform = c.platform;
    facts.isEditor = c.editor;
    // In the editor the data path ends in Assets, and the expected "/proj/myapp/" lies beside that
    // folder, not inside it.
    facts.dataPath = c.platform == P::OSXEditor ? "/proj/Assets" : "/data";
    facts.persistentDataPath = "/persist";
    facts.contentPath = "/content";
    // The backslash is there on purpose: the relative path must come out with forward slashes
    // throughout.
    facts.currentDirectory = "/cwd\\dir";
    const std::string dataPath = Util::DataPath(facts, "MyApp", c.debug, "StreamingAssets");
    EXPECT_EQ(dataPath, c.dataPath);
    EXPECT_EQ(Util::AppContentPath(facts, "StreamingAssets"), c.contentPath);
    EXPECT_EQ(Util::GetRelativePath(facts, dataPath, "StreamingAssets"), c.relativePath);
  }
}

TEST_F(UtilFiles, CheckRuntimeFileInsideTheEditorOnly) {
  PlatformFacts facts;
  facts.dataPath = root.string();
  const std::string frameworkRoot = (root / "Corvane").string();
  // Neither folder exists yet, but outside the editor nothing is checked and the answer is 0.
  EXPECT_EQ(Util::CheckRuntimeFile(facts, frameworkRoot), 0);
  facts.isEditor = true;
  EXPECT_EQ(Util::CheckRuntimeFile(facts, frameworkRoot), -1);
  fs::create_directories(root / "StreamingAssets" / "empty");
  // An empty subfolder does not count as content, so the answer is still -1. Once there is a file,
  // the check moves on to the generated code under the framework root and returns -2 until that
  // has one too.
  EXPECT_EQ(Util::CheckRuntimeFile(facts, frameworkRoot), -1);
  Write(root / "StreamingAssets" / "lua" / "files.txt", "x");
  EXPECT_EQ(Util::CheckRuntimeFile(facts, frameworkRoot), -2);
  Write(root / "Corvane" / "Generate" / "Wrap.cpp", "x");
  EXPECT_EQ(Util::CheckRuntimeFile(facts, frameworkRoot), 0);
}

TEST(Util, CalculatePlacesCountsDisplayWidth) {
  struct Case {
    const char* text;
    int places;
  };
  // Characters below U+0100 count one place, ideographs from U+4E00 to U+9FA5 count two and the
  // others none, so "ab中" is 1 + 1 + 2 = 4. Broken bytes add nothing, and counting continues after
  // a character outside the basic plane.
  const Case cases[] = {
      {"", 0},
      {"ab中", 4},
      {"，", 0},         // full-width comma
      {"é", 1},          // below U+0100
      {"龥", 2},         // U+9FA5, last counted ideograph
      {"龦", 0},         // U+9FA6
      {"一", 2},         // U+4E00
      {"😀a", 1},        // outside the basic plane
      {"a\xff\xc3", 1},  // stray and truncated bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Util::CalculatePlaces(c.text), c.places) << c.text;
}

}  // namespace
}  // namespace Corvane
