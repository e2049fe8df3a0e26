#pragma once
// The role states' operations by state number. A state class offers static Start, ChangeState
// (guard), Update and, for some, Exit over (frame, RoleStateContext) and is entered here once; the table
// is the same for every hero type (the hero type only selects the clip package).
#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {
struct RoleStateContext;
}

namespace Sim {

struct QFSMAnimatorStateOps {
  using RoleStateContext = Custom::Logic::FSMAnimator::RoleStateContext;
  using Operation = void (*)(simfw::Frame&, const RoleStateContext&);
  using Guard = bool (*)(simfw::Frame&, const RoleStateContext&, QFSMAnimatorEnum currentState);

  bool registered = false;
  Operation start = nullptr;   // entry; none runs nothing
  Guard guard = nullptr;       // none accepts
  Operation update = nullptr;  // tick
  Operation exit = nullptr;

  // A state that is accepted without asking a class and does nothing.
  static constexpr QFSMAnimatorStateOps Allow() noexcept { return {.registered = true}; }
  // A state that is refused whenever asked.
  static constexpr QFSMAnimatorStateOps Refuse() noexcept {
    return {.registered = true,
            .guard = [](simfw::Frame&, const RoleStateContext&, QFSMAnimatorEnum) { return false; }};
  }
  // A state class's operations (those it does not have stay none).
  template <class State>
  static constexpr QFSMAnimatorStateOps Of() noexcept {
    QFSMAnimatorStateOps ops{.registered = true};
    if constexpr (requires { &State::Start; }) ops.start = &State::Start;
    if constexpr (requires { &State::ChangeState; }) ops.guard = &State::ChangeState;
    if constexpr (requires { &State::Update; }) ops.update = &State::Update;
    if constexpr (requires { &State::Exit; }) ops.exit = &State::Exit;
    return ops;
  }
};

// The table by state number, filled at compile time from the state classes.
extern const std::array<QFSMAnimatorStateOps, kQFSMAnimatorStateCount> kQFSMAnimatorStateTable;

// The operations of `state`; nullptr for a value outside the enum. An entry with `registered` false
// is a state whose class is not in the table. Inline: every role asks at least once a tick.
[[nodiscard]] inline const QFSMAnimatorStateOps* FindQFSMAnimatorStateOps(QFSMAnimatorEnum state) noexcept {
  const auto value = static_cast<std::int32_t>(state);
  if (value < 0 || value >= kQFSMAnimatorStateCount) return nullptr;
  return &kQFSMAnimatorStateTable[static_cast<std::size_t>(value)];
}

}  // namespace Sim
