#pragma once
// The hand-stepped routine runner: routines advance only when UpdateCoroutine is called (once per
// frame update, by the battle scene hub), each exactly once per call, in start order. It keeps its
// routines across scene loads and knows nothing of their owners: a routine runs until it ends or is
// stopped through its handle. Main thread only.
#include <list>
#include <memory>

#include "framework/routines/CoroutineWait.h"
#include "framework/routines/Enumerator.h"

namespace Custom::Tools::Coroutine {

// The handle of one started routine.
class Coroutine {
 public:
  explicit Coroutine(Enumerator enumerator) : enumerator_(std::move(enumerator)) {}
  // The routine is dropped at its next turn without running again. Safe from inside its own step.
  void Stop() noexcept { stopped_ = true; }
  [[nodiscard]] bool IsStopped() const noexcept { return stopped_; }

 private:
  friend class CoroutineManager;
  // False when the routine is over (ended or stopped).
  bool Advance();

  Enumerator enumerator_;
  bool stopped_ = false;
};

class CoroutineManager {
 public:
  // The process-wide runner, made on first use.
  [[nodiscard]] static CoroutineManager& Instance();

  // Appends the routine; its first step runs when the runner next reaches it (in the running walk
  // when called from inside a step).
  std::shared_ptr<Coroutine> Start(Enumerator enumerator);
  // The routine is dropped at its next turn. Null, stopped and ended handles are ignored.
  void Stop(const std::shared_ptr<Coroutine>& coroutine) noexcept;
  // Advances every routine once. An exception from a step ends this walk and reaches the caller;
  // that routine is over and the ones after it go on at the next call.
  void UpdateCoroutine();
  [[nodiscard]] std::size_t Count() const noexcept { return coroutineList.size(); }

 private:
  std::list<std::shared_ptr<Coroutine>> coroutineList;
};

}  // namespace Custom::Tools::Coroutine
