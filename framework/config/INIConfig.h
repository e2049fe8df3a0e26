#pragma once
// Reads the client's INI configuration resource into AppConst. One instance, made on first use, main
// thread only.
//
// The text format is IniText's: only "key=value" lines count; a line over the reader's limit, or a
// text with a NUL byte, is a warning and never a cut value. Booleans are written as integers (0
// false, any other integer true); numbers are read without locale. A missing resource, section or
// key, a value that does not parse, and a value the setting cannot take (an application name that
// is not a folder name, a negative frame rate or timer interval, a resource URL that is not http(s)
// or lacks its final "/") are logged and the default is used.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/IniText.h"
#include "framework/core/Singleton.h"

namespace Corvane {

class INIConfig : public Singleton<INIConfig> {
 public:
  static constexpr const char* kSection = "Config";
  // The resource server the INI's "WebUrl" defaults to (a deployment sets its own in the INI).
  static constexpr const char* kDefaultWebUrl = "http://127.0.0.1:10000/android/";

  INIConfig() = default;

  // Opens the built-in text resource "Config/<name>" and stores its "Config" section into AppConst.
  // A missing or non-text resource reads as an empty text: every key takes its default.
  void InitINI(std::string_view name);
  // The same over a given text (nullopt: no such resource).
  void InitINI(std::string_view name, const std::optional<std::string>& text);

  [[nodiscard]] bool ReadBoolValue(std::string_view key, bool defaultValue, std::string_view section = kSection) const;
  [[nodiscard]] int ReadIntValue(std::string_view key, int defaultValue, std::string_view section = kSection) const;
  [[nodiscard]] std::string ReadStringValue(std::string_view key, std::string defaultValue,
                                            std::string_view section = kSection) const;
  [[nodiscard]] std::int64_t ReadLongValue(std::string_view key, std::int64_t defaultValue,
                                           std::string_view section = kSection) const;
  [[nodiscard]] double ReadDoubleValue(std::string_view key, double defaultValue,
                                       std::string_view section = kSection) const;
  // Base64 text.
  [[nodiscard]] std::vector<std::uint8_t> ReadByteValue(std::string_view key, std::vector<std::uint8_t> defaultValue,
                                                        std::string_view section = kSection) const;
  // "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS", UTC.
  using DateTime = std::chrono::sys_seconds;
  [[nodiscard]] DateTime ReadDateTimeValue(std::string_view key, DateTime defaultValue,
                                           std::string_view section = kSection) const;

  // Drops the reader and its text; every read then gives its default.
  void CloseINI();
  void Dispose() override { CloseINI(); }

  // "Config/<name>" of the last InitINI; empty after CloseINI.
  [[nodiscard]] const std::string& ConfigPath() const noexcept { return m_ConfigPath; }

 private:
  // The raw value text, or nothing (logged) when there is no reader, section or key.
  [[nodiscard]] std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  template <typename T>
  [[nodiscard]] T ReadParsed(std::string_view section, std::string_view key, T defaultValue) const;
  // `value` when valid; otherwise a warning naming the key and the rule, and the default.
  template <typename T, typename Valid>
  [[nodiscard]] T Checked(std::string_view key, T value, T defaultValue, Valid valid,
                          std::string_view rule) const;

  static constexpr const char* m_PathDir = "Config";
  std::optional<IniText::Sections> m_INI;
  std::optional<std::string> m_INITxt;
  std::string m_ConfigPath;
};

}  // namespace Corvane
