#pragma once
// What the lobby's tiles and list items do to the elements their templates assign. An element that
// an operation "needs" must be assigned: without it the operation stops with a script error naming
// the field (a template fault). Operations that act "when assigned" skip a missing element.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"

namespace Lobby {

inline constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// The element, or a std::logic_error "<field> is not set" (e.g. "FirendPrefab.m_TipText").
template <class T>
T& Need(const engine::Ref<T>& element, std::string_view field) {
  if (!element) throw std::logic_error(std::string(field) + " is not set");
  return *element;
}

// Shows or hides the element's object; the element is needed.
template <class T>
void SetShown(const engine::Ref<T>& element, std::string_view field, bool shown) {
  T& e = Need(element, field);
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    e.SetActive(shown);
  } else {
    e.GetGameObject()->SetActive(shown);
  }
}

}  // namespace Lobby
