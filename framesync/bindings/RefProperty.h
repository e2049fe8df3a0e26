#pragma once
// An engine reference field as scripts see it: an object (nil once it is gone), assignable. The
// field may be a base class's.
#include <functional>

#include "platform/engine/Object.h"
#include "platform/lua/Class.h"

namespace FrameSync {

template <class T, class C, class U>
void RefProperty(::lua::Class<T>& cls, const char* name, engine::Ref<U> C::*member) {
  static_assert(std::is_base_of_v<C, T>);
  cls.Property(name, std::function<U*(T&)>([member](T& c) { return (c.*member).Get(); }),
               std::function<void(T&, U*)>([member](T& c, U* v) { c.*member = v; }));
}

}  // namespace FrameSync
