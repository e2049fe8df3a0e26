#pragma once
// The asset and component-template types an asset file may name, by type name. Registered once at
// start-up, before any file is loaded; "EntityTemplate" and "SimMap" are built in.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/simfw/assets/SimAsset.h"
#include "platform/simfw/frame/ComponentTemplate.h"

namespace simfw {

class AssetTypes {
 public:
  AssetTypes();

  template <class T>
  void RegisterAsset(std::string name) {
    static_assert(std::is_base_of_v<SimAsset, T> && std::is_default_constructible_v<T>);
    assets_.emplace(std::move(name), [] { return std::make_unique<T>(); });
  }
  // A component authored as its plain bytes (no entity or heap references).
  template <SimComponent T>
  void RegisterPlainComponent(std::string name) {
    components_.emplace(name, [name] { return std::make_unique<PlainComponentTemplate<T>>(name); });
  }
  // A template class of its own (entity references, heap collections); its TypeName() must be `name`.
  template <class T>
  void RegisterComponentTemplate(std::string name) {
    static_assert(std::is_base_of_v<ComponentTemplate, T> && std::is_default_constructible_v<T>);
    components_.emplace(std::move(name), [] { return std::make_unique<T>(); });
  }

  // nullptr for an unknown name.
  [[nodiscard]] std::unique_ptr<SimAsset> MakeAsset(std::string_view name) const;
  [[nodiscard]] std::unique_ptr<ComponentTemplate> MakeComponentTemplate(std::string_view name) const;

 private:
  std::map<std::string, std::function<std::unique_ptr<SimAsset>()>, std::less<>> assets_;
  std::map<std::string, std::function<std::unique_ptr<ComponentTemplate>()>, std::less<>> components_;
};

}  // namespace simfw
