#pragma once
// A listener of a keyed event bus: a callable taking the bus's payload, plus the identity the bus
// compares handlers by (two handlers are equal when they name the same method on the same target).
#include <functional>
#include <utility>

namespace Corvane {

template <class P>
class BusHandler {
 public:
  using Call = std::function<void(const P&)>;

  // A missing handler: accepted by the buses like any other and skipped when dispatching.
  BusHandler() = default;
  // target and method are identity only, never dereferenced; callers pick values that tell their
  // handlers apart (for example a script function's registry reference as method).
  BusHandler(const void* target, const void* method, Call call)
      : target_(target), method_(method), call_(std::move(call)) {}

  // target->Method(payload); equal to every other Bind<Method>(target).
  template <auto Method, class C>
  [[nodiscard]] static BusHandler Bind(C* target) {
    return BusHandler(target, &kMethodTag<Method>, [target](const P& payload) { (target->*Method)(payload); });
  }
  // Function(payload); equal to every other Bind<Function>().
  template <auto Function>
  [[nodiscard]] static BusHandler Bind() {
    return BusHandler(nullptr, &kMethodTag<Function>, [](const P& payload) { Function(payload); });
  }

  [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(call_); }
  void operator()(const P& payload) const { call_(payload); }
  [[nodiscard]] bool operator==(const BusHandler& other) const noexcept {
    return target_ == other.target_ && method_ == other.method_;
  }

 private:
  // One distinct address per bound method or function.
  template <auto>
  static constexpr char kMethodTag = 0;

  const void* target_ = nullptr;
  const void* method_ = nullptr;
  Call call_;
};

}  // namespace Corvane
