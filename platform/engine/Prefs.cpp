/*
 * Keeps typed preference values in an ordered map and turns them into a versioned JSON document
 * and back. Setters change only memory and raise dirty_, which falls again when a save succeeds.
 * The static PlayerPrefs calls forward to the store of the current engine.
 */
#include "platform/engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonNumber.h"

namespace engine {
namespace {

// Load rejects a document with another number, so raising this makes files already on a device
// unreadable unless Load learns the old layout too.
constexpr int kFormatVersion = 1;

// Writes all bytes and flushes them to the device before returning.
bool WriteDurably(const std::filesystem::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t written = 0;
  // write may take fewer bytes than it was given, so the loop goes on from the first unwritten
  // one: with 10 bytes and a first write of 6, the next call gets the last 4.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  // The result is kept rather than returned at once, so the descriptor is closed even when the
  // flush fails. close can report a write error too, so both must succeed.
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) Load();
}

void PrefsStore::Load() {
  std::error_code ec;
  // The error_code overload does not throw; a failed lookup counts as no file.
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const auto doc = nlohmann::json::parse(text.str());
    // at throws for an absent key, so a document without a version ends in the catch below, just
    // as one with another version does.
    if (JsonInt<int>(doc.at("version"), "version") != kFormatVersion)
      throw std::runtime_error("unknown version");
    // Filled apart from values_, so an entry that throws halfway leaves no partial set of
    // preferences behind.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, entry] : doc.at("values").items()) {
      // The key inside each entry names its kind, so a float saved as 2.0 comes back as a float
      // and not as an int.
      if (entry.contains("i")) {
        loaded[key] = JsonInt<std::int32_t>(entry.at("i"), key);
      } else if (entry.contains("f")) {
        loaded[key] = JsonFloat(entry.at("f"), key);
      } else {
        // An entry with none of the three kinds throws here, which rejects the whole file.
        loaded[key] = entry.at("s").get<std::string>();
      }
    }
    values_ = std::move(loaded);
  } catch (const std::exception& e) {
    spdlog::error("prefs file {} cannot be read ({}); starting with empty prefs", file_.string(), e.what());
  }
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
  // Replaces the kind along with the value: after this, GetString on a key that held text answers
  // its default.
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::int32_t>(it->second) ? std::get<std::int32_t>(it->second)
                                                                                : defaultValue;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  // The kind must match exactly, without conversion: a key set to the int 5 reads here as the
  // default, not as 5.0.
  return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                               : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    // Raised only when something was removed, so deleting an absent key does not make the store
    // dirty.
    dirty_ = true;
  }
}

void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

std::filesystem::path PrefsStore::TemporaryFile() const {
  auto tmp = file_;
  // Appended to the whole name, so "prefs.json" becomes "prefs.json.tmp" in the same directory,
  // where a rename does not cross filesystems.
  tmp += ".tmp";
  return tmp;
}

bool PrefsStore::WriteTemporary() const {
  // A default json value is null; starting from an object makes an empty store write an empty
  // "values" object.
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      // The doubled braces build an object with one pair; single braces would build a two-element
      // array.
      values[key] = {{"i", *i}};
    } else if (const auto* f = std::get_if<float>(&value)) {
      // JSON has no infinity or NaN: written as null, it would make the whole file unreadable.
      if (!std::isfinite(*f)) {
        spdlog::error("prefs value {} is {}, which the prefs file cannot hold; it is not saved", key, *f);
        continue;
      }
      values[key] = {{"f", *f}};
    } else {
      values[key] = {{"s", std::get<std::string>(value)}};
    }
  }
  const nlohmann::json doc = {{"version", kFormatVersion}, {"values", values}};
  std::error_code ec;
  // The result is not checked: if the directory is still missing, opening the temporary file fails
  // and is logged below.
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Invalid UTF-8 in a text value is replaced rather than failing the whole save.
  const std::string bytes = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!WriteDurably(TemporaryFile(), bytes)) {
    spdlog::error("prefs cannot be written to {}", TemporaryFile().string());
    return false;
  }
  return true;
}

bool PrefsStore::CommitTemporary() {
  std::error_code ec;
  std::filesystem::rename(TemporaryFile(), file_, ec);
  if (ec) {
    spdlog::error("prefs cannot be saved to {}: {}", file_.string(), ec.message());
    return false;
  }
  // Cleared only after the rename, so a failure in either half leaves the store dirty.
  dirty_ = false;
  return true;
}

bool PrefsStore::Save() {
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  return WriteTemporary() && CommitTemporary();
}

namespace {
PrefsStore& Store() noexcept { return Engine::Current().Prefs(); }
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string value) { Store().SetString(key, std::move(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
