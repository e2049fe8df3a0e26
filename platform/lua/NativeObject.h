#pragma once
// A native object as a value handed to or read back from scripts. Three lifetimes:
// - Borrow: the caller keeps the object alive for as long as scripts may use it (managers, singletons);
// - Share: scripts share ownership through the shared_ptr;
// - Watch: borrowed, but reads as destroyed in scripts once the token expires (scene objects).
#include <memory>
#include <type_traits>
#include <typeindex>

#include "platform/lua/LuaCore.h"

namespace lua {

class NativeObject {
 public:
  NativeObject() = default;

  template <class T>
  static NativeObject Borrow(T* object) {
    NativeObject o;
    o.Capture(object);
    return o;
  }
  template <class T>
  static NativeObject Share(std::shared_ptr<T> object) {
    NativeObject o;
    o.Capture(object.get());
    o.owner_ = std::const_pointer_cast<std::remove_const_t<T>>(std::move(object));
    return o;
  }
  template <class T>
  static NativeObject Watch(T* object, std::weak_ptr<const void> token) {
    NativeObject o;
    o.Capture(object);
    o.token_ = std::move(token);
    o.watched_ = true;
    return o;
  }
  // As read back from a script value.
  static NativeObject FromBox(const detail::ObjectBox& box);

  [[nodiscard]] bool IsNull() const noexcept { return ptr_ == nullptr || (watched_ && token_.expired()); }
  // The object as T (through the registered base chain), or nullptr when it is none or destroyed.
  template <class T>
  [[nodiscard]] T* As() const noexcept {
    if (IsNull()) return nullptr;
    if (cls_ != nullptr) return static_cast<T*>(detail::CastTo(cls_, ptr_, typeid(T)));
    if (dynType_ == typeid(T)) return static_cast<T*>(dynPtr_);
    return type_ == typeid(T) ? static_cast<T*>(ptr_) : nullptr;
  }
  [[nodiscard]] const ClassInfo* Class() const noexcept { return cls_; }

  // Pushes the object with the most derived registered class; nil when null or unregistered.
  void Push(lua_State* L) const;

 private:
  template <class T>
  void Capture(T* object) {
    using U = std::remove_const_t<T>;
    ptr_ = const_cast<U*>(object);
    type_ = typeid(U);
    if constexpr (std::is_polymorphic_v<U>) {
      if (object != nullptr) {
        dynPtr_ = const_cast<void*>(dynamic_cast<const void*>(object));
        dynType_ = typeid(*object);
      }
    }
  }

  void* ptr_ = nullptr;
  std::type_index type_ = typeid(void);
  void* dynPtr_ = nullptr;  // most derived object, for polymorphic types
  std::type_index dynType_ = typeid(void);
  const ClassInfo* cls_ = nullptr;  // known when read back from a script
  std::shared_ptr<void> owner_;
  std::weak_ptr<const void> token_;
  bool watched_ = false;
};

}  // namespace lua
