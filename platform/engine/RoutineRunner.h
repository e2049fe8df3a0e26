#pragma once
// Engine-internal: keeps and advances the step routines of one Engine.
#include <memory>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Time.h"

namespace engine::detail {

struct RoutineState {
  Behaviour* owner = nullptr;
  Routine::Handle handle;
  bool done = false;
  bool running = false;
};

class RoutineRunner {
 public:
  enum class Phase { FixedStep, Update, EndOfFrame };

  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  Coroutine Start(Behaviour& owner, Routine routine);
  void Stop(const Coroutine& routine);
  void StopAll(const Behaviour& owner);
  // One pass over every routine waiting for this phase, in start order (routines started during
  // the pass included).
  void Advance(Phase phase, const TimeState& time);
  [[nodiscard]] std::uint64_t Pass() const noexcept { return pass_; }
  [[nodiscard]] std::size_t Count() const noexcept { return routines_.size(); }

 private:
  void Resume(const std::shared_ptr<RoutineState>& state);
  void End(RoutineState& state);
  [[nodiscard]] static bool Ready(const RoutineWait& wait, Phase phase, const TimeState& time);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::uint64_t pass_ = 1;
  int depth_ = 0;
};

}  // namespace engine::detail
