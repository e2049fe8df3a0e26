#pragma once
// A routine body for the routine runner: a C++20 coroutine that yields a wait object
// (`co_yield WaitForFrame(2);`) or nothing (`co_yield nullptr;`: go on at the next advance) and
// runs until it returns. It does not run until first advanced. A body that is a lambda must not
// rely on its captures (they die with the lambda object); pass values as parameters instead.
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <memory>
#include <utility>

#include "framework/routines/CoroutineWait.h"

namespace Custom::Tools::Coroutine {

class Enumerator {
 public:
  struct promise_type {
    std::shared_ptr<IWait> current;

    Enumerator get_return_object() { return Enumerator(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class W>
      requires std::derived_from<W, IWait>
    std::suspend_always yield_value(W wait) {
      current = std::make_shared<W>(std::move(wait));
      return {};
    }
    std::suspend_always yield_value(std::nullptr_t) noexcept {
      current.reset();
      return {};
    }
    void return_void() noexcept {}
    // The step's caller sees the exception; the routine is then over.
    void unhandled_exception() { throw; }
  };

  Enumerator() = default;
  Enumerator(Enumerator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Enumerator& operator=(Enumerator&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Enumerator(const Enumerator&) = delete;
  Enumerator& operator=(const Enumerator&) = delete;
  ~Enumerator() { Reset(); }

  [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(handle_); }
  // Runs the body to its next yield: true when it yielded, false when it has ended.
  bool MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    return !handle_.done();
  }
  // The wait object yielded last (null for anything else).
  [[nodiscard]] IWait* Current() const noexcept { return handle_ ? handle_.promise().current.get() : nullptr; }

 private:
  explicit Enumerator(std::coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace Custom::Tools::Coroutine
