#pragma once
// The per-player key-value store over the device preferences. Unless a call marks its key as
// common, the stored key is the current player id followed directly by the key (no separator), so
// several accounts on one device keep separate values; stored device data relies on that format.
// Every save writes the value and flushes the preferences to disk at once. Main thread only.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "framework/facade/Base.h"
#include "platform/engine/Prefs.h"

namespace Corvane {

class DataManager : public Manager {
 public:
  // Set when the component is created; null before that and after it is destroyed.
  static inline DataManager* Instance = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void SetID(std::string id) { m_playerId = std::move(id); }
  [[nodiscard]] const std::string& GetID() const noexcept { return m_playerId; }

  // Absent keys read -1, -1.0, false and the empty text.
  void SaveIntDate(std::string_view key, int num, bool common);
  [[nodiscard]] int GetIntData(std::string_view key, bool common) const;
  void SaveFloatDate(std::string_view key, float num, bool common);
  [[nodiscard]] float GetFloatData(std::string_view key, bool common) const;
  // Stored as the int 1 or 0; reads true only for exactly 1.
  void SaveBoolDate(std::string_view key, bool boolean, bool common);
  [[nodiscard]] bool GetBoolData(std::string_view key, bool common) const;
  void SaveStrDate(std::string_view key, std::string str, bool common);
  [[nodiscard]] std::string GetStrData(std::string_view key, bool common) const;

  // Objects are stored as their JSON text (fields by name, through to_json / from_json of T).
  template <class T>
  void SaveObjectDate(std::string_view key, const T& t, bool common) {
    SaveStrDate(key, nlohmann::json(t).dump(), common);
  }
  // A new T when the text is absent or empty; stored text that is not JSON for T is logged and
  // also answers a new T (the stored text is left as it is).
  template <class T>
  [[nodiscard]] T GetObjectData(std::string_view key, bool common) const {
    const std::string text = GetStrData(key, common);
    if (text.empty()) return T{};
    try {
      return nlohmann::json::parse(text).get<T>();
    } catch (const nlohmann::json::exception& e) {
      spdlog::error("DataManager: stored value of \"{}\" is not valid: {}", StoredKey(key, common), e.what());
      return T{};
    }
  }

  // Deletes every key of the preferences (every player's and the unprefixed ones) and flushes.
  void CallDataManager();

  [[nodiscard]] std::string StoredKey(std::string_view key, bool common) const;

 private:
  static void Flush();
  std::string m_playerId;
};

}  // namespace Corvane
