#pragma once
// A post-processing profile: a named asset holding at most one settings object per effect type.
// Unlike most assets it is changed at run time, and every camera using it sees the change at once.
// Settings objects are shared: one taken out of a profile stays valid after it is removed.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/postfx/PostProcessEffectSettings.h"

namespace postfx {

class PostProcessProfile final : public engine::Asset {
 public:
  explicit PostProcessProfile(std::string name) : engine::Asset(std::move(name)) {}

  template <class T>
  [[nodiscard]] std::shared_ptr<T> TryGetSettings() const {
    for (const auto& s : settings_)
      if (auto typed = std::dynamic_pointer_cast<T>(s)) return typed;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] bool HasSettings() const {
    return TryGetSettings<T>() != nullptr;
  }
  // Adds the settings; refused (logged, false) when the profile already has settings of that type.
  bool AddSettings(std::shared_ptr<PostProcessEffectSettings> settings);
  template <class T>
  std::shared_ptr<T> AddSettings() {
    auto settings = std::make_shared<T>();
    return AddSettings(settings) ? settings : nullptr;
  }
  // Removes the settings of that type; false when there were none.
  template <class T>
  bool RemoveSettings() {
    return std::erase_if(settings_, [](const auto& s) { return dynamic_cast<const T*>(s.get()) != nullptr; }) > 0;
  }
  [[nodiscard]] const std::vector<std::shared_ptr<PostProcessEffectSettings>>& Settings() const noexcept { return settings_; }

 private:
  std::vector<std::shared_ptr<PostProcessEffectSettings>> settings_;
};

}  // namespace postfx
