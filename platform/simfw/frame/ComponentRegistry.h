#pragma once
// The component types of a simulation, registered once before the first frame is built, in a fixed
// order that gives each its stable type index (0 = first registered). Framework types are registered
// by whoever sets up the game, in the same order on every peer.
//
// A component is plain data: trivially copyable, at most 16-byte aligned, all-zero bytes being its
// default, and without padding (declare explicit pad fields): its bytes are hashed for checksums, so
// none may be left uninitialised. A component with heap collections declares `void ClearPointers(Frame&)`, which must free
// them and reset their offsets; the frame calls it when the component is removed or its entity
// destroyed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/simfw/frame/TypeKey.h"

namespace simfw {

class Frame;

inline constexpr int kMaxComponentTypes = 128;

// Plain data without padding bytes; empty marker components are allowed (they take one zero byte).
template <class T>
concept SimPlainData = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T> &&
                       (std::has_unique_object_representations_v<T> || std::is_empty_v<T>);

template <class T>
concept SimComponent = SimPlainData<T> && (alignof(T) <= 16);

struct ComponentOptions {
  // Most components of this type alive at once; 0 = one per entity slot.
  std::uint32_t capacity = 0;
  // At most one per frame, fetched without an entity.
  bool singleton = false;
};

// A process-wide number per component type: registries index their type table by it, so finding a
// type's index is one load.
std::uint32_t NextComponentNumber() noexcept;
namespace detail {
// Hands the type its number on first use, once, whichever thread asks first.
template <class T>
[[nodiscard, gnu::noinline]] std::uint32_t AssignComponentNumber() noexcept {
  static const std::uint32_t number = NextComponentNumber();
  return number;
}
// The number + 1, fixed while the program starts, so a lookup reads it without the first-use guard;
// 0 only for a lookup that runs before start-up reached it, which asks the guarded form.
template <class T>
inline const std::uint32_t kComponentNumberTag = AssignComponentNumber<T>() + 1;
}  // namespace detail
template <class T>
[[nodiscard]] std::uint32_t ComponentNumberOf() noexcept {
  const std::uint32_t tag = detail::kComponentNumberTag<T>;
  return tag != 0 ? tag - 1 : detail::AssignComponentNumber<T>();
}

struct ComponentInfo {
  std::string name;
  TypeKey key = nullptr;
  std::uint32_t number = 0;  // ComponentNumberOf the type
  std::uint32_t size = 0;
  std::uint32_t copyBytes = 0;  // 0 for empty markers: their one byte stays zero
  std::uint32_t align = 0;
  std::uint32_t capacity = 0;  // resolved against the frame's entity capacity when the layout is built
  bool singleton = false;
  void (*clearPointers)(Frame&, void*) = nullptr;
};

class ComponentRegistry {
 public:
  // Registers T under `name`; returns its type index. Registering a type twice, or more than
  // kMaxComponentTypes, is a programmer error.
  template <SimComponent T>
  int Register(std::string_view name, ComponentOptions options = {}) {
    ComponentInfo info;
    info.name = std::string(name);
    info.key = TypeKeyOf<T>();
    info.number = ComponentNumberOf<T>();
    info.size = static_cast<std::uint32_t>(sizeof(T));
    info.copyBytes = std::is_empty_v<T> ? 0U : info.size;
    info.align = static_cast<std::uint32_t>(alignof(T));
    info.capacity = options.singleton ? 1U : options.capacity;
    info.singleton = options.singleton;
    if constexpr (requires(T& t, Frame& f) { t.ClearPointers(f); }) {
      info.clearPointers = [](Frame& frame, void* component) { static_cast<T*>(component)->ClearPointers(frame); };
    }
    return Add(std::move(info));
  }

  // Type index of T, or -1 when T is not registered.
  template <class T>
  [[nodiscard]] int IndexOf() const noexcept {
    const std::uint32_t number = ComponentNumberOf<T>();
    return number < indexByNumber_.size() ? indexByNumber_[number] : -1;
  }

  // Sizes the pool of a registered, non-singleton type to hold at most `capacity` components (0 = one
  // per entity slot); for the frame layouts built after it.
  void SetCapacity(int index, std::uint32_t capacity) noexcept;

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(types_.size()); }
  [[nodiscard]] const ComponentInfo& Info(int index) const noexcept { return types_[static_cast<std::size_t>(index)]; }
  [[nodiscard]] int FindByName(std::string_view name) const noexcept;

 private:
  int Add(ComponentInfo info);

  std::vector<ComponentInfo> types_;
  std::vector<int> indexByNumber_;  // type index by component number, -1 = not registered
};

}  // namespace simfw
