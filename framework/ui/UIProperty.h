#pragma once
// Text properties by key, set in the template (propertys) and read or changed by the scripts. The
// list is taken into the lookup at creation, in order; a key listed twice is logged and its first
// property kept. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Corvane {

struct PropertyInfo {
  std::string key;
  std::string property;
};

class UIProperty : public engine::Behaviour {
 public:
  std::vector<PropertyInfo> propertys;

  // The property of `key`; nullopt (logged) for an unknown key.
  [[nodiscard]] std::optional<std::string> Get(const std::string& key) const;
  // Sets or replaces.
  void Set(const std::string& key, std::string value);
  // Adds a new key; false (logged, nothing changed) when the key exists.
  bool Add(const std::string& key, std::string value);

  // "propertys.0.key", "propertys.0.property", "propertys.1.key" ... up to the first missing key.
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Awake() override;

 private:
  std::map<std::string, std::string, std::less<>> dic;
};

}  // namespace Corvane
