// INI text of arbitrary bytes, as the client's configuration resource. The parse keeps only whole
// key=value lines (no empty key, no line end, no blank at either end), writing the sections back
// as INI text parses to the same sections, and every typed read of every key of the resource gives
// a value or its default.
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/config/INIConfig.h"
#include "framework/config/IniText.h"

namespace {

using Corvane::IniText;

bool Whole(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  return text.find('\n') == std::string_view::npos &&
         (text.empty() || (!blank(text.front()) && !blank(text.back())));
}

std::string Written(const IniText::Sections& sections) {
  std::string text;
  for (const auto& [name, keys] : sections) {
    text += "[" + name + "]\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const IniText::Sections sections = IniText::Parse(text, "fuzz.ini");
  for (const auto& [name, keys] : sections) {
    if (!Whole(name)) std::abort();
    for (const auto& [key, value] : keys) {
      if (key.empty() || key.find('=') != std::string::npos || !Whole(key) || !Whole(value)) std::abort();
    }
  }
  if (IniText::Parse(Written(sections), "fuzz.ini") != sections) std::abort();

  Corvane::INIConfig config;
  config.InitINI("fuzz.ini", text);
  for (const auto& [name, keys] : sections) {
    for (const auto& [key, value] : keys) {
      (void)config.ReadBoolValue(key, false, name);
      (void)config.ReadIntValue(key, 0, name);
      (void)config.ReadLongValue(key, 0, name);
      (void)config.ReadDoubleValue(key, 0.0, name);
      (void)config.ReadByteValue(key, {}, name);
      (void)config.ReadDateTimeValue(key, Corvane::INIConfig::DateTime{}, name);
      if (config.ReadStringValue(key, "", name) != value) std::abort();
    }
  }
  return 0;
}
