#pragma once
// Step routines: C++20 coroutines returning Routine, started on a Behaviour, advanced by the
// engine's frame. Inside a routine:
//   co_await NextFrame{};                  resume after the next frame's Update
//   co_await WaitForSeconds{1.5f};         scaled time (holds while TimeScale is 0)
//   co_await WaitForSecondsRealtime{1.5f}; unscaled time
//   co_await WaitForFixedUpdate{};         after the next fixed step's FixedUpdate calls
//   co_await WaitForEndOfFrame{};          after this frame's LateUpdate
//   co_await WaitUntil{pred};              pred checked at once, then once per frame after Update
//   co_await WaitWhile{pred};              the same, until pred turns false
//   co_await otherCoroutine;               until that routine ends (returns, is stopped or its
//                                          owner is destroyed)
// A wait never resumes in the same pass it was made in. An exception escaping a routine is logged
// with its owner's name and ends that routine only. A routine body that is a lambda must not rely
// on its captures (they die with the lambda object); pass values as parameters instead.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class AsyncOperation;

struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

namespace detail {
struct RoutineState;
class RoutineRunner;

struct RoutineWait {
  enum class Kind : std::uint8_t { None, NextFrame, Seconds, Realtime, FixedStep, EndOfFrame, Until, Routine };
  Kind kind = Kind::None;
  double until = 0.0;
  std::int64_t frame = 0;
  std::uint64_t pass = 0;
  bool whileTrue = false;  // Until: resume while the predicate is false (WaitWhile)
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> other;
};
}  // namespace detail

// Handle to a started routine; empty when the start was refused. Awaitable from another routine.
class Coroutine {
 public:
  Coroutine() = default;
  [[nodiscard]] bool IsRunning() const noexcept;

 private:
  friend class detail::RoutineRunner;
  friend class Routine;
  explicit Coroutine(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  std::weak_ptr<detail::RoutineState> state_;
};

// The return type of a step routine. Does nothing until handed to Behaviour::StartCoroutine.
class Routine {
 public:
  struct promise_type {
    detail::RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Suspends unless `ready`; the wait is already recorded.
    struct Awaiter {
      bool ready = false;
      [[nodiscard]] bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame) noexcept;
    Awaiter await_transform(WaitForSeconds w) noexcept;
    Awaiter await_transform(WaitForSecondsRealtime w) noexcept;
    Awaiter await_transform(WaitForFixedUpdate) noexcept;
    Awaiter await_transform(WaitForEndOfFrame) noexcept;
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(const Coroutine& other);
    Awaiter await_transform(const std::shared_ptr<AsyncOperation>& operation);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() noexcept = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class detail::RoutineRunner;
  explicit Routine(Handle handle) noexcept : handle_(handle) {}
  Handle Release() noexcept { return std::exchange(handle_, {}); }
  Handle handle_;
};

}  // namespace engine
