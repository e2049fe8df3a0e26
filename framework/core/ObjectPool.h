#pragma once
// A stack pool: Release stacks an element, Get takes the most recently released one back. The pool
// never makes elements; callers fill it through Release. Optional actions run on every get and every
// release. Main thread only.
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

namespace Corvane {

template <typename T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  // The most recently released element, or nothing (logged) when the pool is empty.
  [[nodiscard]] std::optional<T> Get() {
    if (m_Stack.empty()) {
      spdlog::error("ObjectPool: Get on an empty pool");
      return std::nullopt;
    }
    T element = std::move(m_Stack.back());
    m_Stack.pop_back();
    ++m_Active;
    if (m_ActionOnGet) m_ActionOnGet(element);
    return element;
  }

  // An element already in the pool is logged and left alone: stacking it twice would hand it out twice.
  void Release(T element) {
    if (std::find(m_Stack.begin(), m_Stack.end(), element) != m_Stack.end()) {
      spdlog::error("Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(element);
    m_Stack.push_back(std::move(element));
    if (m_Active > 0) --m_Active;  // otherwise an element the pool never handed out joins it
  }

  // Every element the pool knows: stacked ones plus those handed out and not yet back.
  [[nodiscard]] int countAll() const noexcept { return countActive() + countInactive(); }
  [[nodiscard]] int countActive() const noexcept { return m_Active; }
  [[nodiscard]] int countInactive() const noexcept { return static_cast<int>(m_Stack.size()); }

 private:
  std::vector<T> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  int m_Active = 0;
};

}  // namespace Corvane
