#pragma once
// A native object as a value handed to or read back from scripts. Three lifetimes:
// - Borrow: the caller keeps the object alive for as long as scripts may use it (managers, singletons);
// - Share: scripts share ownership through the shared_ptr;
// - Watch: borrowed, but reads as destroyed in scripts once the token expires.
// Objects of a class registered with a guard (Class::Guard) are watched by it whatever the lifetime.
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
    o.guard_ = std::make_shared<const std::weak_ptr<const void>>(std::move(token));
    o.alive_ = [](const void* guard) { return !static_cast<const std::weak_ptr<const void>*>(guard)->expired(); };
    return o;
  }
  // As read back from a script value.
  static NativeObject FromBox(const detail::ObjectBox& box);

  [[nodiscard]] bool IsNull() const noexcept { return ptr_ == nullptr || (alive_ != nullptr && !alive_(guard_.get())); }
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
  std::shared_ptr<const void> guard_;
  bool (*alive_)(const void*) = nullptr;
};

}  // namespace lua
