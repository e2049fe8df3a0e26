#pragma once
// Internal: copies of values that live elsewhere (components in a frame), kept to tell later whether
// those values still hold the same bytes. Values that lie one after another, as a pool's entries do,
// are compared as one run by one library call: over a handful of entries that costs less than
// comparing them one by one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace simfw::physics {

template <class T, std::size_t N>
class KeptCopies {
  static_assert(std::has_unique_object_representations_v<T>);

 public:
  void Clear() noexcept {
    count_ = 0;
    joined_ = false;
  }
  // Keeps a copy of *value as the next copy; none keeps only that there was none. False when N are kept.
  bool Keep(const T* value) noexcept {
    if (count_ == N) {
      return false;
    }
    if (value != nullptr) {
      copies_[count_] = *value;
    }
    Place(count_++, value);
    return true;
  }
  // Copy i's value is now at `value` (it moved, or went: none); the copy stays as kept.
  void Move(std::size_t i, const T* value) noexcept { Place(i, value); }
  // Whether copy i was kept of a value, and is of one still.
  [[nodiscard]] bool Has(std::size_t i) const noexcept { return at_[i] != nullptr; }
  // Whether every value holds its copy's bytes.
  [[nodiscard]] bool Same() noexcept {
    if (!joined_) {
      Join();
    }
    for (std::size_t r = 0; r < runCount_; ++r) {
      const Run& run = runs_[r];
      if (std::memcmp(&copies_[run.first], at_[run.first], std::size_t{run.count} * sizeof(T)) != 0) {
        return false;
      }
    }
    return true;
  }

 private:
  struct Run {
    std::uint32_t first;
    std::uint32_t count;
  };

  void Place(std::size_t i, const T* value) noexcept {
    at_[i] = value;
    joined_ = false;
  }
  // Runs of copies whose values lie one after another as the copies do.
  void Join() noexcept {
    runCount_ = 0;
    for (std::uint32_t i = 0; i < count_; ++i) {
      if (at_[i] == nullptr) {
        continue;
      }
      Run* last = runCount_ > 0 ? &runs_[runCount_ - 1] : nullptr;
      if (last != nullptr && last->first + last->count == i &&
          Address(last->first) + last->count * sizeof(T) == Address(i)) {
        ++last->count;
      } else {
        runs_[runCount_++] = {i, 1};
      }
    }
    joined_ = true;
  }
  [[nodiscard]] std::uintptr_t Address(std::size_t i) const noexcept {
    return reinterpret_cast<std::uintptr_t>(at_[i]);
  }

  std::array<T, N> copies_{};
  std::array<const T*, N> at_{};
  std::array<Run, N> runs_{};
  std::size_t count_ = 0;
  std::size_t runCount_ = 0;
  bool joined_ = false;  // the runs are of the copies' values as placed
};

}  // namespace simfw::physics
