#pragma once
// A process-wide unique key per C++ type, used to find a type's registered index without RTTI.
namespace simfw {

using TypeKey = const void*;

template <class T>
struct TypeKeyTag {
  static constexpr char tag = 0;
};

template <class T>
[[nodiscard]] constexpr TypeKey TypeKeyOf() noexcept {
  return &TypeKeyTag<T>::tag;
}

}  // namespace simfw
