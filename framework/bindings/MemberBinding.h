#pragma once
// Shapes of members that several bound classes share:
// - RefProperty: an editor field holding a weak reference to an engine object, as a script
//   property that reads null once the object is gone and takes an object (or nil) when written; the
//   field may be one of a base class of the bound class.
// - PointerMethod: a pointer-event handler as a script method without arguments, called with a
//   blank pointer record (scripts raise a press, a release or a drag as if it happened).
#include <functional>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/lua/Class.h"
#include "platform/ui/EventSystem.h"

namespace Corvane {

template <class C, class M, class U>
  requires(std::is_base_of_v<M, C>)
::lua::Class<C>& RefProperty(::lua::Class<C>& cls, const char* name, engine::Ref<U> M::*member) {
  return cls.Property(name, std::function<U*(C&)>([member](C& c) { return (c.*member).Get(); }),
                      std::function<void(C&, U*)>([member](C& c, U* v) { c.*member = v; }));
}

template <class C, class H>
  requires(std::is_base_of_v<H, C>)
std::function<void(C&)> PointerMethod(void (H::*handler)(ui::PointerEventData&)) {
  return [handler](C& c) {
    ui::PointerEventData data;
    (c.*handler)(data);
  };
}

}  // namespace Corvane
