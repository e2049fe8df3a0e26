/*
 * Keeps the assets in assets_ and finds them through two linear-probing tables, one keyed by id
 * and one by path hash. Add refuses duplicates, stores the asset, then indexes it or rebuilds both
 * tables at a larger size. Tables stay at most half full, so every probe ends at a match or an
 * empty slot.
 */
#include "platform/simfw/assets/AssetDatabase.h"

#include <algorithm>
#include <bit>
#include <functional>

#include <spdlog/spdlog.h>

namespace simfw {

namespace {

[[nodiscard]] std::uint64_t PathKey(std::string_view path) noexcept { return std::hash<std::string_view>{}(path); }

}  // namespace

bool AssetDatabase::Add(std::unique_ptr<SimAsset> asset) {
  if (!asset->id.IsValid()) {
    spdlog::error("assets: \"{}\" has no id", asset->path);
    return false;
  }
  if (Find(asset->id) != nullptr || (!asset->path.empty() && Find(asset->path) != nullptr)) {
    spdlog::error("assets: id {} or path \"{}\" is already in the database", asset->id.value, asset->path);
    return false;
  }
  assets_.push_back(std::move(asset));
  // The first asset makes 16 slots, enough for 8; the ninth needs 18, so the tables are rebuilt
  // with bit_ceil(36) = 64 slots and shift_ = 58.
  if (2 * assets_.size() <= byId_.size()) {
    Index(*assets_.back());
  } else {
    const std::size_t length = std::bit_ceil(std::max<std::size_t>(16, 4 * assets_.size()));
    shift_ = 64 - std::countr_zero(length);
    byId_.assign(length, Slot{});
    byPath_.assign(length, Slot{});
    for (const auto& added : assets_) Index(*added);
  }
  // Older assets are linked again too, since the new one may be what they look for.
  for (const auto& added : assets_) added->Link(*this);
  return true;
}

std::size_t AssetDatabase::Home(std::uint64_t key) const noexcept {
  // Fibonacci hashing: the top bits of key x 2^64/phi spread ids that differ only in low bits.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
}

void AssetDatabase::Index(const SimAsset& asset) noexcept {
  const std::size_t mask = byId_.size() - 1;
  std::size_t i = Home(asset.id.value);
  while (byId_[i].asset != nullptr) i = (i + 1) & mask;
  byId_[i] = Slot{asset.id.value, &asset};
  if (asset.path.empty()) return;
  const std::uint64_t key = PathKey(asset.path);
  i = Home(key);
  while (byPath_[i].asset != nullptr) i = (i + 1) & mask;
  byPath_[i] = Slot{key, &asset};
}

const SimAsset* AssetDatabase::Find(AssetId id) const noexcept {
  // Must come before Home: until the first Add shift_ is 64, and shifting a 64-bit value that far
  // is undefined.
  if (byId_.empty()) return nullptr;
  const std::size_t mask = byId_.size() - 1;
  for (std::size_t i = Home(id.value);; i = (i + 1) & mask) {
    const Slot& slot = byId_[i];
    if (slot.asset == nullptr || slot.key == id.value) return slot.asset;
  }
}

const SimAsset* AssetDatabase::Find(std::string_view path) const noexcept {
  if (byPath_.empty()) return nullptr;
  const std::uint64_t key = PathKey(path);
  const std::size_t mask = byPath_.size() - 1;
  for (std::size_t i = Home(key);; i = (i + 1) & mask) {
    const Slot& slot = byPath_[i];
    // Different paths can share a hash, so the text decides.
    if (slot.asset == nullptr || (slot.key == key && slot.asset->path == path)) return slot.asset;
  }
}

}  // namespace simfw
