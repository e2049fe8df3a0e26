#pragma once
// The read-only asset database of a session, shared by all its frames: assets by AssetId and by path.
// Filled before the session starts (from asset files or by code); lookups never allocate.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simfw/assets/SimAsset.h"

namespace simfw {

class AssetDatabase {
 public:
  // Takes the asset; false (logged) for an invalid id or an id or path already present.
  bool Add(std::unique_ptr<SimAsset> asset);

  [[nodiscard]] const SimAsset* Find(AssetId id) const noexcept;
  [[nodiscard]] const SimAsset* Find(std::string_view path) const noexcept;
  // The asset as T, or nullptr when absent or of another type.
  template <class T>
  [[nodiscard]] const T* Find(AssetId id) const noexcept {
    return dynamic_cast<const T*>(Find(id));
  }
  template <class T>
  [[nodiscard]] const T* Find(std::string_view path) const noexcept {
    return dynamic_cast<const T*>(Find(path));
  }
  [[nodiscard]] std::size_t Count() const noexcept { return byId_.size(); }

 private:
  std::map<AssetId, std::unique_ptr<SimAsset>> byId_;
  std::map<std::string, const SimAsset*, std::less<>> byPath_;
};

}  // namespace simfw
