/*
 * Records what a routine's co_await waits for and resumes the routine once that holds. The
 * await_transform overloads write the wait into the promise; Advance, called with a phase and the
 * clock, tests it through Ready and hands ready routines to Resume, which runs them to their next
 * suspension. End marks a state done and destroys its coroutine frame, and finished entries leave
 * the list only in Compact, when no run is on the stack.
 */
#include "platform/engine/Coroutine.h"

#include <spdlog/spdlog.h>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"

namespace engine {

using detail::RoutineWait;
using Kind = RoutineWait::Kind;

bool Coroutine::IsRunning() const noexcept {
  // The handle holds a weak pointer, so it also reads false once the runner has dropped the state.
  const auto state = state_.lock();
  return state && !state->done;
}

namespace {

RoutineWait Stamp(Kind kind) {
  Engine& engine = Engine::Current();
  RoutineWait w;
  w.kind = kind;
  w.frame = engine.Clock().frameCount;
  return w;
}

}  // namespace

// The pass stamp is filled in by the runner when the routine suspends (it knows the pass).
Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) noexcept {
  wait = Stamp(Kind::NextFrame);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) noexcept {
  wait = Stamp(Kind::Seconds);
  // A wait of 1.5 made at time 10 ends in the first Update pass where time is at least 11.5.
  wait.until = Engine::Current().Clock().time + static_cast<double>(w.seconds);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) noexcept {
  wait = Stamp(Kind::Realtime);
  wait.until = Engine::Current().Clock().realtime + static_cast<double>(w.seconds);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) noexcept {
  wait = Stamp(Kind::FixedStep);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) noexcept {
  wait = Stamp(Kind::EndOfFrame);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  // An empty or already true predicate lets the body run on without suspending.
  if (!w.predicate || w.predicate()) return {true};
  wait = Stamp(Kind::Until);
  wait.predicate = std::move(w.predicate);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  if (!w.predicate || !w.predicate()) return {true};
  wait = Stamp(Kind::Until);
  // Ready compares the predicate's answer with this flag, so here an answer of false resumes the
  // routine.
  wait.whileTrue = true;
  wait.predicate = std::move(w.predicate);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const Coroutine& other) {
  auto state = other.state_.lock();
  if (!state || state->done) return {true};
  wait = Stamp(Kind::Routine);
  // Shared ownership keeps the awaited state readable after Compact has dropped it from the list.
  wait.other = std::move(state);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
  if (!op || op->IsDone()) return {true};
  return await_transform(WaitUntil{[op] { return op->IsDone(); }});
}

namespace detail {

RoutineRunner::~RoutineRunner() {
  for (auto& state : routines_) End(*state);
}

Coroutine RoutineRunner::Start(Behaviour& owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->owner = &owner;
  // Takes the coroutine frame over, so Routine's destructor no longer destroys it and End must.
  state->handle = routine.Release();
  if (!state->handle) return {};
  // Listed before it first runs, so StopAll called from its own body finds it.
  routines_.push_back(state);
  Resume(state);
  return Coroutine(state);
}

void RoutineRunner::Stop(const Coroutine& routine) {
  if (auto state = routine.state_.lock()) End(*state);
}

void RoutineRunner::StopAll(const Behaviour& owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i]->owner == &owner) End(*routines_[i]);
}

void RoutineRunner::End(RoutineState& state) {
  state.done = true;
  // A routine that stops itself is destroyed once it has suspended (Resume does it).
  if (!state.running && state.handle) {
    state.handle.destroy();
    state.handle = {};
  }
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->done || !state->handle) return;
  // Holds Compact off while index loops further up the stack still walk routines_.
  ++depth_;
  state->running = true;
  state->handle.promise().wait = {};
  state->handle.resume();
  state->running = false;
  auto& promise = state->handle.promise();
  // Advance skips waits stamped with its own pass, so a wait made during a pass is not tested
  // until a later one.
  promise.wait.pass = pass_;
  const bool finished = state->handle.done();
  if (promise.error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    spdlog::error("routine of {} on \"{}\" failed: {}", state->owner->TypeName(),
                  state->owner->GetGameObject()->GetName(), what);
  }
  if (finished || state->done) {
    End(*state);
    // Routines waiting for this one go on at once, as if it had returned into them.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
      // Copied because a resumed routine can start others and make the list reallocate.
      const auto waiter = routines_[i];
      if (!waiter->done && waiter->handle && waiter->handle.promise().wait.other == state) Resume(waiter);
    }
  }
  --depth_;
}

bool RoutineRunner::Ready(const RoutineWait& wait, Phase phase, const TimeState& time) {
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      // A wait made from an Update hook in frame 7 meets that frame's pass as 7 > 7 and goes on in
      // frame 8.
      return phase == Phase::Update && time.frameCount > wait.frame;
    case RoutineWait::Kind::Seconds:
      return phase == Phase::Update && time.time >= wait.until;
    case RoutineWait::Kind::Realtime:
      return phase == Phase::Update && time.realtime >= wait.until;
    case RoutineWait::Kind::FixedStep:
      return phase == Phase::FixedStep;
    case RoutineWait::Kind::EndOfFrame:
      return phase == Phase::EndOfFrame;
    case RoutineWait::Kind::Until:
      return phase == Phase::Update && wait.predicate() != wait.whileTrue;
    case RoutineWait::Kind::Routine:
      // Catches routines ended through Stop or StopAll, where End resumes no waiter.
      return phase == Phase::Update && wait.other->done;
  }
  return false;
}

void RoutineRunner::Advance(Phase phase, const TimeState& time) {
  ++pass_;
  ++depth_;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    const auto state = routines_[i];
    if (state->done || !state->handle) continue;
    const RoutineWait& wait = state->handle.promise().wait;
    if (wait.pass == pass_) continue;
    bool ready = false;
    try {
      ready = Ready(wait, phase, time);
    } catch (const std::exception& e) {
      spdlog::error("wait condition of a routine on \"{}\" failed: {}", state->owner->GetGameObject()->GetName(),
                    e.what());
      // A condition that throws ends its routine, rather than being asked again next frame.
      End(*state);
      continue;
    }
    if (ready) Resume(state);
  }
  --depth_;
  Compact();
}

void RoutineRunner::Compact() {
  if (depth_ > 0) return;
  std::erase_if(routines_, [](const auto& s) { return s->done; });
}

}  // namespace detail
}  // namespace engine
