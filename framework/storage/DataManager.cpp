/*
 * Routes every typed save and read through StoredKey to PlayerPrefs, so both sides must pass the
 * same `common` flag to meet at the same entry.
 */
#include "framework/storage/DataManager.h"

namespace Corvane {

using engine::PlayerPrefs;

// With player id "7", key "Gold" becomes "7Gold", or stays "Gold" when common. Until an id is set,
// both forms are the same.
std::string DataManager::StoredKey(std::string_view key, bool common) const {
  if (common) return std::string(key);
  std::string stored = m_playerId;
  stored += key;
  return stored;
}

void DataManager::Flush() {
  // A failed save is logged by the store; the value stays in memory for the next save.
  (void)PlayerPrefs::Save();
}

void DataManager::SaveIntDate(std::string_view key, int num, bool common) {
  PlayerPrefs::SetInt(StoredKey(key, common), num);
  Flush();
}

// A stored -1 cannot be told from an absent key.
int DataManager::GetIntData(std::string_view key, bool common) const {
  return PlayerPrefs::GetInt(StoredKey(key, common), -1);
}

void DataManager::SaveFloatDate(std::string_view key, float num, bool common) {
  PlayerPrefs::SetFloat(StoredKey(key, common), num);
  Flush();
}

float DataManager::GetFloatData(std::string_view key, bool common) const {
  return PlayerPrefs::GetFloat(StoredKey(key, common), -1.0f);
}

void DataManager::SaveBoolDate(std::string_view key, bool boolean, bool common) {
  SaveIntDate(key, boolean ? 1 : 0, common);
}

// An absent key reads as -1 from GetIntData, which is not 1 and so gives false.
bool DataManager::GetBoolData(std::string_view key, bool common) const { return GetIntData(key, common) == 1; }

void DataManager::SaveStrDate(std::string_view key, std::string str, bool common) {
  PlayerPrefs::SetString(StoredKey(key, common), std::move(str));
  Flush();
}

std::string DataManager::GetStrData(std::string_view key, bool common) const {
  return PlayerPrefs::GetString(StoredKey(key, common), {});
}

// The player id in m_playerId is kept, so later saves use the same prefix.
void DataManager::CallDataManager() {
  PlayerPrefs::DeleteAll();
  Flush();
  spdlog::error("清楚数据成功");
}

}  // namespace Corvane
