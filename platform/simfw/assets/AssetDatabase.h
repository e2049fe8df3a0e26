#pragma once
// The read-only asset database of a session, shared by all its frames: assets by AssetId and by path.
// Filled before the session starts (from asset files or by code); lookups never allocate.
//
// Frames ask for assets every tick, so both indexes are open-addressed tables (a probe is usually one
// slot) and a typed lookup of a final asset type compares the dynamic type instead of searching the
// class hierarchy.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/simfw/assets/SimAsset.h"

namespace simfw {

class AssetDatabase {
 public:
  // Takes the asset and links every asset again; false (logged) for an invalid id or an id or path
  // already present.
  bool Add(std::unique_ptr<SimAsset> asset);

  [[nodiscard]] const SimAsset* Find(AssetId id) const noexcept;
  [[nodiscard]] const SimAsset* Find(std::string_view path) const noexcept;
  // The asset as T, or nullptr when absent or of another type.
  template <class T>
  [[nodiscard]] const T* Find(AssetId id) const noexcept {
    return As<T>(Find(id));
  }
  template <class T>
  [[nodiscard]] const T* Find(std::string_view path) const noexcept {
    return As<T>(Find(path));
  }
  [[nodiscard]] std::size_t Count() const noexcept { return assets_.size(); }

 private:
  // One slot of an index: the asset's id (or its path's hash) and the asset; nullptr = empty.
  struct Slot {
    std::uint64_t key = 0;
    const SimAsset* asset = nullptr;
  };

  template <class T>
  [[nodiscard]] static const T* As(const SimAsset* asset) noexcept {
    if constexpr (std::is_final_v<T>) {
      return asset != nullptr && typeid(*asset) == typeid(T) ? static_cast<const T*>(asset) : nullptr;
    } else {
      return dynamic_cast<const T*>(asset);
    }
  }
  [[nodiscard]] std::size_t Home(std::uint64_t key) const noexcept;
  void Index(const SimAsset& asset) noexcept;

  std::vector<std::unique_ptr<SimAsset>> assets_;  // in the order added
  std::vector<Slot> byId_;                         // a power of two long, at most half full
  std::vector<Slot> byPath_;                       // the same length; assets with a path
  int shift_ = 64;                                 // 64 - log2 of the index length
};

}  // namespace simfw
