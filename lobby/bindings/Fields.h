#pragma once
// Binds public fields of a lobby class as script properties, read and written, in one call:
//   Fields(cls, "m_PlayerId", &T::m_PlayerId, "m_Bg", &T::m_Bg, ...)
// Element references read null once their object is gone; lists of them cross as array tables
// (objects that are gone are left out when read).
#include <functional>
#include <type_traits>
#include <vector>

#include "framework/bindings/MemberBinding.h"
#include "platform/lua/Class.h"

namespace Lobby {

template <class C, class M, class U>
void Field(::lua::Class<C>& cls, const char* name, engine::Ref<U> M::*member) {
  Corvane::RefProperty(cls, name, member);
}

template <class C, class M, class U>
void Field(::lua::Class<C>& cls, const char* name, std::vector<engine::Ref<U>> M::*member) {
  cls.Property(name, std::function<std::vector<U*>(C&)>([member](C& c) {
                 std::vector<U*> alive;
                 for (const engine::Ref<U>& r : c.*member)
                   if (r) alive.push_back(r.Get());
                 return alive;
               }),
               std::function<void(C&, std::vector<U*>)>([member](C& c, std::vector<U*> list) {
                 (c.*member).assign(list.begin(), list.end());
               }));
}

template <class C, class M, class V>
  requires(std::is_base_of_v<M, C>)
void Field(::lua::Class<C>& cls, const char* name, V M::*member) {
  cls.Property(name, member);
}

template <class C>
void Fields(::lua::Class<C>& /*cls*/) {}

template <class C, class Member, class... Rest>
void Fields(::lua::Class<C>& cls, const char* name, Member member, Rest... rest) {
  Field(cls, name, member);
  Fields(cls, rest...);
}

}  // namespace Lobby
