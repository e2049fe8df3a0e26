#pragma once
// Device preferences: typed values (32-bit int, 32-bit float, text) by key, kept in one JSON file.
// Getters of an absent key, or of a key holding another kind, answer the default given.
// Save is atomic: the whole store goes to "<file>.tmp", is flushed to disk, then renamed over the
// file, so a crash at any point leaves either the old or the new file, never a mix. A float that is
// infinite or NaN stays in the store but is left out of the file (logged): JSON cannot hold it.
// A file that cannot be read is logged and the store starts empty (the file is left as it is
// until the next save). Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
 public:
  // Loads `file` when it exists; an empty path keeps the store in memory only.
  explicit PrefsStore(std::filesystem::path file);

  void SetInt(std::string_view key, std::int32_t value);
  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string value);
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the store to its file (nothing to do without one). False, logged, on failure; the file
  // on disk is then unchanged.
  [[nodiscard]] bool Save();
  [[nodiscard]] bool IsDirty() const noexcept { return dirty_; }
  [[nodiscard]] const std::filesystem::path& File() const noexcept { return file_; }

  // The two halves of Save: writing and flushing the temporary file, and renaming it over the
  // file. Apart so that a test can stop between them as a crash would.
  [[nodiscard]] bool WriteTemporary() const;
  [[nodiscard]] bool CommitTemporary();
  [[nodiscard]] std::filesystem::path TemporaryFile() const;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  void Load();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

// The current engine's prefs.
class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, std::int32_t value);
  [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string value);
  [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  [[nodiscard]] static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace engine
