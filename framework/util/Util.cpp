// The utility library's parts that read no engine and no setting: numbers, ids, the clock, time
// texts, files, logging and the device-path rules (the others: UtilDigest.cpp, UtilScene.cpp,
// config/UtilDevicePaths.cpp, tables/UtilTables.cpp, lua/UtilScripts.cpp).
#include "framework/util/Util.h"

#include "framework/util/NumberText.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <spdlog/spdlog.h>

namespace Corvane {
namespace {

// Rounds half to even and checks the range, as the runtime's numeric conversion.
template <typename T>
Result<T> RoundToWhole(double value) {
  const double rounded = std::nearbyint(value);  // default rounding mode: nearest, ties to even
  // Both limits are exact powers of two in double; the upper one is exclusive.
  constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());
  // The largest 64-bit value, 2^63 - 1, has no exact double and would round up to 2^63. Negating
  // the exact minimum gives the exclusive limit directly: 2^31 for 32 bits, 2^63 for 64.
  constexpr double kHigh = -kLow;
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well.
  // It follows the rounding: 2147483647.5 becomes 2147483648 and fails for 32 bits, while
  // 2147483647.4 passes. The cast below is undefined outside this range.
  if (!(rounded >= kLow && rounded < kHigh)) return Result<T>::Fail("value was too large or too small");
  return static_cast<T>(rounded);
}

// Shared by Int and Long, with T setting the limits. A value that is neither a bool nor a double
// is taken as text and left to ParseNumber.
template <typename T>
Result<T> ToWhole(const ScriptValue& o) {
  if (const bool* b = std::get_if<bool>(&o)) return T{*b ? 1 : 0};
  if (const double* d = std::get_if<double>(&o)) return RoundToWhole<T>(*d);
  return ParseNumber<T>(std::get<std::string>(o));
}

// Truncates toward zero, saturating at the 64-bit limits; NaN gives 0.
std::int64_t TruncateSaturated(double value) noexcept {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // Casting NaN or an out-of-range double to an integer is undefined, so these three tests must
  // stay ahead of the cast.
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// Pads on the left to at least two characters and cuts nothing: 5 gives "05", 125 stays "125".
std::string TwoDigits(std::int64_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

// Clamped first, because a negative remainder would put a minus sign into the text. 125 gives 125
// / 60 = 2 and 125 % 60 = 5, so "02:05".
std::string MinutesSeconds(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because tolower is undefined for the negative values a plain
  // char can hold, such as bytes of UTF-8 text.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Searches the whole tree and stops at the first regular file; subfolders alone do not count. The
// error-code overloads make a missing folder answer false instead of throwing.
bool HoldsAnyFile(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) return true;
  }
  return false;
}

}  // namespace

Result<std::int32_t> Util::Int(const ScriptValue& o) { return ToWhole<std::int32_t>(o); }

Result<std::int64_t> Util::Long(const ScriptValue& o) { return ToWhole<std::int64_t>(o); }

Result<float> Util::Float(const ScriptValue& o) {
  float value = 0;
  if (const bool* b = std::get_if<bool>(&o)) {
    value = *b ? 1.0F : 0.0F;
  } else if (const double* d = std::get_if<double>(&o)) {
    value = static_cast<float>(*d);
  } else {
    const Result<float> parsed = ParseNumber<float>(std::get<std::string>(o));
    if (!parsed) return parsed;
    value = parsed.Value();
  }
  // Rounded in double precision, so 0.129f (0.12900000810...) becomes 0.13.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

// Widened to double before scaling, so the product is exact and only the final truncation drops
// digits: 1.5 gives 98304, and -0.00001 gives 0.
std::int64_t Util::Fixed3(float num) noexcept { return TruncateSaturated(static_cast<double>(num) * 65536.0); }

std::string Util::Uid(std::string_view uid) {
  const auto last = uid.rfind('_');
  // With a trailing "_" the start equals the length, which substr accepts, so "hero_" gives an
  // empty text and "a_b_42" gives "42".
  return std::string(last == std::string_view::npos ? uid : uid.substr(last + 1));
}

std::int64_t Util::GetTime() noexcept {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Util::GetTim() noexcept {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Result<std::string> Util::GetTimer(std::string_view timer) { return GetTimer(timer, GetTime()); }

// Takes the current time as an argument, so the same inputs give the same text; the overload above
// supplies the clock.
Result<std::string> Util::GetTimer(std::string_view timer, std::int64_t nowMs) {
  const Result<std::int64_t> moment = ParseNumber<std::int64_t>(timer);
  if (!moment) return Result<std::string>::Fail(moment.Error());
  std::int64_t elapsed = 0;
  if (__builtin_sub_overflow(nowMs, moment.Value(), &elapsed)) {
    // A moment so far away that the difference does not fit: far future is "just now", far past is days.
    elapsed = moment.Value() > nowMs ? -1 : std::numeric_limits<std::int64_t>::max();
  }
  constexpr std::int64_t kMinute = 60'000;
  constexpr std::int64_t kHour = 3'600'000;
  constexpr std::int64_t kDay = 86'400'000;
  // The tests run from the smallest unit up, and each division drops the remainder: 5,400,000 ms
  // is 1.5 hours and reads as 1 hour. Negative differences, from moments in the future, stop at
  // this first test.
  if (elapsed < kMinute) return std::string("刚刚");
  if (elapsed < kHour) return std::to_string(elapsed / kMinute) + "分钟以前";
  if (elapsed < kDay) return std::to_string(elapsed / kHour) + "小时以前";
  return std::to_string(elapsed / kDay) + "天以前";
}

std::string Util::GetStrTimer(std::int64_t timer, std::string_view typ) {
  if (typ != "00:00") return {};
  return MinutesSeconds(timer);
}

std::string Util::FormatTimer(float timer) { return MinutesSeconds(TruncateSaturated(timer)); }

Result<std::string> Util::GetFileText(const std::string& path) {
  std::error_code ec;
  // Tested before opening, since some platforms let a stream open a directory and fail only on
  // reading. An error from this test itself is ignored; the open below then decides.
  if (std::filesystem::is_directory(path, ec)) return Result<std::string>::Fail("is a directory: " + path);
  std::ifstream file(path, std::ios::binary);
  if (!file) return Result<std::string>::Fail("cannot open " + path);
  std::ostringstream content;
  // Copying an empty file inserts nothing and sets the fail bit on content, not on file, so an
  // empty file comes back as an empty text.
  content << file.rdbuf();
  if (file.bad()) return Result<std::string>::Fail("cannot read " + path);
  return content.str();
}

std::string Util::DataPath(const PlatformFacts& facts, std::string_view appName, bool debugMode,
                           std::string_view assetDir) {
  const std::string folder = ToLower(appName) + "/";
  // Tested before debugMode, so devices keep their persistent folder even when debugMode is on.
  if (facts.IsMobile()) return facts.persistentDataPath + "/" + folder;
  if (debugMode) return facts.dataPath + "/" + std::string(assetDir) + "/";
  if (facts.platform == engine::RuntimePlatform::OSXEditor) {
    // Keeps everything up to the last slash: "/work/Game/Assets" gives "/work/Game/", and the app
    // folder is appended to that. Without a slash the result is a relative path.
    const auto slash = facts.dataPath.rfind('/');
    const std::string parent = slash == std::string::npos ? std::string() : facts.dataPath.substr(0, slash + 1);
    return parent + folder;
  }
  if (facts.platform == engine::RuntimePlatform::WindowsPlayer || facts.platform == engine::RuntimePlatform::WindowsEditor)
    return "c:/" + folder;
  // Other desktops (the headless client) have no drive letters: keep the files per user, as devices do.
  return facts.persistentDataPath + "/" + folder;
}

std::string Util::GetRelativePath(const PlatformFacts& facts, std::string_view dataPath, std::string_view assetDir) {
  // The editor reads straight from the project's Assets folder; the dataPath argument matters only
  // in the mobile branch below. Backslashes are turned round because a URL needs forward slashes.
  if (facts.isEditor) {
    std::string current = facts.currentDirectory;
    std::replace(current.begin(), current.end(), '\\', '/');
    return "file://" + current + "/Assets/" + std::string(assetDir) + "/";
  }
  if (facts.IsMobile()) return "file:///" + std::string(dataPath);
  return "file://" + facts.contentPath + "/";
}

std::string Util::AppContentPath(const PlatformFacts& facts, std::string_view assetDir) {
  using engine::RuntimePlatform;
  if (facts.platform == RuntimePlatform::OSXEditor) return "file://" + facts.dataPath + "/" + std::string(assetDir) + "/";
  if (facts.platform == RuntimePlatform::IPhonePlayer) return "file://" + facts.dataPath + "/Raw/";
  // On Android the packaged files sit inside the application archive; in a jar URL "!/" separates
  // the archive's path from the entry within it.
  if (facts.platform == RuntimePlatform::Android) return "jar:file://" + facts.dataPath + "!/assets/";
  // A plain file path, unlike the branches above, which return URLs; callers must be ready for
  // both forms.
  return facts.dataPath + "/" + std::string(assetDir) + "/";
}

int Util::CheckRuntimeFile(const PlatformFacts& facts, std::string_view frameworkRoot) {
  if (!facts.isEditor) return 0;
  // The packaged files are checked first, so when both folders are empty the result is -1.
  if (!HoldsAnyFile(std::filesystem::path(facts.dataPath + "/StreamingAssets/"))) return -1;
  if (!HoldsAnyFile(std::filesystem::path(std::string(frameworkRoot) + "/Generate/"))) return -2;
  return 0;
}

// The text is passed as an argument, not as the format, so braces in it are logged as they are.
void Util::Log(std::string_view text) { spdlog::info("{}", text); }
void Util::LogWarning(std::string_view text) { spdlog::warn("{}", text); }
void Util::LogError(std::string_view text) { spdlog::error("{}", text); }

int Util::CalculatePlaces(std::string_view text) noexcept {
  int places = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3
    // and 11110xxx 4. Anything else, a lone continuation byte included, gives 0.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {  // stray byte: a replacement character, width 0
      ++i;
      continue;
    }
    // The shift leaves just the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. Each further byte adds six bits, so E4 B8 AD goes 0x4, 0x138, 0x4E2D, which counts 2
    // places.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      // Only the lead byte is skipped, so characters after a broken sequence still count: E4
      // followed by "AB" gives 2.
      ++i;
      continue;
    }
    i += length;
    if (code >= 0x4E00 && code <= 0x9FA5) {
      places += 2;
    } else if (code < 0x100) {
      places += 1;
    }
  }
  return places;
}

}  // namespace Corvane
