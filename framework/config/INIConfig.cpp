/*
 * Loads an INI text, copies eight of its values into AppConst and answers typed look-ups on it
 * afterwards. InitINI stores and parses the text first, because every read goes through Find,
 * which searches the parsed sections. The typed readers turn the found text into a number, bytes
 * or a moment, and fall back to the caller's default when the key is missing or the text does not
 * parse. Checked adds a rule on the value itself for some of the start-up settings. CloseINI drops
 * the parsed data, after which reads give defaults.
 */
#include "framework/config/INIConfig.h"

#include <openssl/evp.h>

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "framework/config/IniText.h"
#include "framework/util/NumberText.h"
#include "framework/util/RelativePath.h"
#include "platform/engine/Resources.h"

namespace Corvane {
namespace {

// Decodes padded base64 and returns nullopt for malformed input. Empty text is valid and gives an
// empty vector, which callers can tell from a failure.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock keeps the zero bytes that stand for "=" padding.
  std::size_t size = static_cast<std::size_t>(written);
  // For "QQ==" the buffer holds 3 bytes and 3 are reported written; the two "=" signs take off
  // two, leaving the single byte 0x41.
  for (std::size_t pad = text.size(); pad > 0 && text[pad - 1] == '=' && size > 0; --pad) --size;
  bytes.resize(size);
  return bytes;
}

// Accepts exactly "YYYY-MM-DD" (10 characters, meaning midnight) or the same followed by a space
// or "T" and "HH:MM:SS" (19 characters). No time zone is read or applied.
std::optional<INIConfig::DateTime> ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  int y = 0;
  unsigned mo = 0;
  unsigned d = 0;
  int h = 0;
  int mi = 0;
  int s = 0;
  const auto field = [&text](std::size_t at, std::size_t width, auto& out) {
    const Result<std::int64_t> value = at + width <= text.size()
                                           ? ParseNumber<std::int64_t>(text.substr(at, width))
                                           : Result<std::int64_t>::Fail("");
    // The failed-value test comes first because it also covers text too short for the field, so
    // text[at] is never read past the end. Refusing a sign or space keeps something like "+5" from
    // passing as a two-digit month.
    if (!value || text[at] == '+' || text[at] == '-' || text[at] == ' ') return false;
    out = static_cast<std::remove_reference_t<decltype(out)>>(value.Value());
    return true;
  };
  // The size test must stand before text[4] and text[7], since the year field alone only proves
  // that four characters exist.
  if (!(field(0, 4, y) && text.size() >= 10 && text[4] == '-' && field(5, 2, mo) && text[7] == '-' && field(8, 2, d)))
    return std::nullopt;
  if (text.size() != 10) {
    if (!(text.size() == 19 && (text[10] == ' ' || text[10] == 'T') && field(11, 2, h) && text[13] == ':' &&
          field(14, 2, mi) && text[16] == ':' && field(17, 2, s)))
      return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  }
  const year_month_day date{year{y}, month{mo}, day{d}};
  // The fields may be numeric and still name no real day: 2023-02-29 is refused here, 2024-02-29
  // passes.
  if (!date.ok()) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace

void INIConfig::InitINI(std::string_view name) {
  const std::string path = std::string(m_PathDir) + "/" + std::string(name);
  const std::shared_ptr<engine::TextAsset> resource = engine::Resources::Load<engine::TextAsset>(path);
  // A missing resource is passed on as nullopt rather than as empty text, so that the other
  // overload can warn about it.
  InitINI(name, resource ? std::optional<std::string>(resource->Text()) : std::nullopt);
}

void INIConfig::InitINI(std::string_view name, const std::optional<std::string>& text) {
  m_ConfigPath = std::string(m_PathDir) + "/" + std::string(name);
  m_INITxt = text;
  if (!m_INITxt) spdlog::warn("INI resource {} not found; every setting keeps its default", m_ConfigPath);
  // Missing text is parsed as an empty INI, so the reads below find no key and take their
  // defaults. Those defaults are fixed values, not the current AppConst ones, so a second InitINI
  // does not keep settings from the first.
  m_INI = IniText::Parse(m_INITxt ? *m_INITxt : std::string(), m_ConfigPath);

  AppConst::DebugMode = ReadBoolValue("DebugMode", false);
  AppConst::UpdateMode = ReadBoolValue("UpdateMode", true);
  AppConst::LuaBundleMode = ReadBoolValue("LuaBundleMode", true);
  // Zero is allowed; -5 would be logged and replaced by 1.
  AppConst::TimerInterval = Checked(
      "TimerInterval", ReadIntValue("TimerInterval", 1), 1, [](int v) { return v >= 0; },
      "must not be negative");
  AppConst::GameFrameRate = Checked(
      "GameFrameRate", ReadIntValue("GameFrameRate", 30), 30, [](int v) { return v >= 0; },
      "must not be negative");
  // Lower-cased, the name is the data folder: one folder name, never a path.
  AppConst::AppName = Checked(
      "Corvane", ReadStringValue("Corvane", AppConst::kDefaultAppName),
      std::string(AppConst::kDefaultAppName), [](const std::string& v) { return IsSafeName(v); },
      "must be a folder name");
  AppConst::WebUrl = Checked(
      "WebUrl", ReadStringValue("WebUrl", kDefaultWebUrl), std::string(kDefaultWebUrl),
      [](const std::string& v) {
        return (v.starts_with("http://") || v.starts_with("https://")) && v.ends_with('/');
      },
      "must be an http:// or https:// URL ending with \"/\"");
  AppConst::PackageList = ReadStringValue("PackageList", "lua");
}

// Replaces a value that breaks its rule instead of correcting it. The default is returned without
// being tested, so it must satisfy the rule itself.
template <typename T, typename Valid>
T INIConfig::Checked(std::string_view key, T value, T defaultValue, Valid valid,
                     std::string_view rule) const {
  if (valid(value)) return value;
  spdlog::warn("INI {}: [{}] {} = \"{}\" {}; default \"{}\" used", m_ConfigPath, kSection, key, value, rule,
               defaultValue);
  return defaultValue;
}

// Returns a copy, so the result outlives CloseINI. With no INI loaded it returns nullopt without
// logging; a missing section or key is logged.
std::optional<std::string> INIConfig::Find(std::string_view section, std::string_view key) const {
  if (!m_INI) return std::nullopt;
  const auto inner = m_INI->find(section);
  if (inner != m_INI->end()) {
    const auto value = inner->second.find(key);
    if (value != inner->second.end()) return value->second;
  }
  spdlog::info("INI {}: no key {} in [{}]; default used", m_ConfigPath, key, section);
  return std::nullopt;
}

// A missing key was already logged by Find, so only text that fails to parse is warned about here.
template <typename T>
T INIConfig::ReadParsed(std::string_view section, std::string_view key, T defaultValue) const {
  const std::optional<std::string> text = Find(section, key);
  if (!text) return defaultValue;
  const Result<T> value = ParseNumber<T>(*text);
  if (!value) {
    spdlog::warn("INI {}: [{}] {} = \"{}\" is not a number; default used", m_ConfigPath, section, key, *text);
    return defaultValue;
  }
  return value.Value();
}

// Booleans are written as integers: 0 is false and any other int is true. The word "true" is not a
// number and yields the default.
bool INIConfig::ReadBoolValue(std::string_view key, bool defaultValue, std::string_view section) const {
  return ReadParsed<int>(section, key, defaultValue ? 1 : 0) != 0;
}

int INIConfig::ReadIntValue(std::string_view key, int defaultValue, std::string_view section) const {
  return ReadParsed<int>(section, key, defaultValue);
}

std::int64_t INIConfig::ReadLongValue(std::string_view key, std::int64_t defaultValue, std::string_view section) const {
  return ReadParsed<std::int64_t>(section, key, defaultValue);
}

double INIConfig::ReadDoubleValue(std::string_view key, double defaultValue, std::string_view section) const {
  return ReadParsed<double>(section, key, defaultValue);
}

// A key that is present with an empty value gives the empty string, not the default.
std::string INIConfig::ReadStringValue(std::string_view key, std::string defaultValue, std::string_view section) const {
  std::optional<std::string> text = Find(section, key);
  return text ? std::move(*text) : std::move(defaultValue);
}

std::vector<std::uint8_t> INIConfig::ReadByteValue(std::string_view key, std::vector<std::uint8_t> defaultValue,
                                                   std::string_view section) const {
  const std::optional<std::string> text = Find(section, key);
  if (!text) return defaultValue;
  std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(*text);
  if (!bytes) {
    spdlog::warn("INI {}: [{}] {} is not base64; default used", m_ConfigPath, section, key);
    return defaultValue;
  }
  return std::move(*bytes);
}

INIConfig::DateTime INIConfig::ReadDateTimeValue(std::string_view key, DateTime defaultValue,
                                                 std::string_view section) const {
  const std::optional<std::string> text = Find(section, key);
  if (!text) return defaultValue;
  const std::optional<DateTime> moment = ParseDateTime(*text);
  if (!moment) {
    spdlog::warn("INI {}: [{}] {} = \"{}\" is not a date and time; default used", m_ConfigPath, section, key, *text);
    return defaultValue;
  }
  return *moment;
}

// Settings already copied into AppConst keep their values.
void INIConfig::CloseINI() {
  m_INI.reset();
  m_INITxt.reset();
  m_ConfigPath.clear();
}

}  // namespace Corvane
