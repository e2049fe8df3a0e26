/*
 * Advances tweens over time and implements the handles that control them. Each engine update the
 * driver moves every running core to its old position plus the time passed; Goto turns that
 * position into a cycle and a time within it, and the derived core applies the result. Handles
 * hold weak references and reach a core through Lock. A core placed in a sequence is marked
 * nested, and the driver drops it because the sequence moves it from then on.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/SequenceCore.h"

namespace tween {
namespace detail {

// The delay counts once, not per loop: a delay of 1 with 3 loops of length 2 gives 7.
float Core::FullDuration() const noexcept {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return delay + Length() * static_cast<float>(loops);
}

void Core::Goto(float time) {
  if (killed) return;
  // The setters hold raw pointers into the target; never call them once it is gone.
  if (hasTarget && !target) {
    // Marked killed so that the driver drops it at the end of the pass.
    killed = true;
    return;
  }
  position = std::clamp(time, 0.0f, FullDuration());
  if (position < delay) return;
  // The start value is read once, at the first move past the delay, so changes made to the
  // property during the delay are taken into account.
  if (!started_) {
    started_ = true;
    Capture();
  }
  const float local = position - delay;
  const float length = Length();
  int cycle = 0;
  float cycleTime = length;
  bool done = false;
  // A zero length would divide by zero below, so all loops count as done at once, even endless
  // ones.
  if (length <= 0.0f) {
    done = true;
    cycle = std::max(loops, 1) - 1;
  } else if (loops >= 0 && position >= FullDuration()) {
    // The end, held by the clamp: delay + length can round so that their difference falls short of
    // the length, which must not leave the tween a hair before its end for ever.
    done = true;
    cycle = loops - 1;
  } else {
    // With delay 1, length 2 and 3 loops, position 6 gives local 5, so cycle 2 and 1 second into
    // it.
    cycle = static_cast<int>(std::floor(local / length));
    if (loops >= 0 && cycle >= loops) {
      done = true;
      cycle = loops - 1;
    } else {
      cycleTime = local - static_cast<float>(cycle) * length;
    }
  }
  if (cycle != cycle_) {
    if (cycle_ >= 0) {
      // Finish the cycle left first, so what lies at its end (a sequence's callbacks) is not skipped.
      ApplyTime(loopType == LoopType::Yoyo && cycle_ % 2 == 1 ? 0.0f : length);
      if (loopType == LoopType::Restart) OnNewCycle();
    }
    cycle_ = cycle;
  }
  // Odd cycles run backwards: 0.5 into a cycle of length 2 is applied as 1.5.
  if (loopType == LoopType::Yoyo && cycle % 2 == 1) cycleTime = length - cycleTime;
  ApplyTime(cycleTime);
  // Moving back before the end clears the flag, so the callback can fire again when the end is
  // reached once more.
  const bool justCompleted = done && !completed;
  completed = done;
  if (justCompleted && onComplete) {
    auto callback = onComplete;  // the callback may replace or kill this tween
    try {
      callback();
    } catch (const std::exception& e) {
      spdlog::error("tween completion failed: {}", e.what());
    }
  }
}

// Keeps the captured start value, so a replay begins from the same place. The cycle is reset
// first, which stops the next Goto from finishing the old cycle.
void Core::Rewind() {
  if (killed) return;
  if (started_) {
    cycle_ = -1;
    OnNewCycle();
    ApplyTime(0.0f);
  }
  position = 0.0f;
  completed = false;
}

TweenDriver& TweenDriver::Current() {
  // One driver per engine: the Ref reads null once the engine that held it has gone.
  static engine::Ref<TweenDriver> driver;
  if (!driver) {
    auto* object = engine::GameObject::Create("[Tweens]");
    // Keeps the driver, and the tweens it holds, across scene changes.
    engine::Object::DontDestroyOnLoad(object);
    driver = object->AddComponent<TweenDriver>();
  }
  return *driver;
}

void TweenDriver::Add(std::shared_ptr<Core> core) { tweens_.push_back(std::move(core)); }

void TweenDriver::Update() { Tick(engine::Time::DeltaTime()); }

void TweenDriver::Tick(float seconds) {
  // Tweens made by a callback during this pass start with the next one.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, because a callback may add tweens and make the vector reallocate
    // while this one is running.
    const auto core = tweens_[i];
    if (core->killed || core->nested || core->paused || (core->completed && !core->autoKill)) continue;
    core->Goto(core->position + seconds);
  }
  // Erased only after the loop, so the indexes stay valid during it. Paused tweens stay, as do
  // completed ones without auto-kill, which can be restarted.
  std::erase_if(tweens_, [](const auto& core) { return core->killed || core->nested || (core->completed && core->autoKill); });
}

}  // namespace detail

std::shared_ptr<detail::Core> Tween::Lock() const noexcept {
  auto core = core_.lock();
  // A killed tween reads as gone, which turns later setter calls on its handle into no-ops.
  if (core && core->killed) return nullptr;
  return core;
}

bool Tween::IsActive() const noexcept {
  const auto core = Lock();
  return core && !(core->completed && core->autoKill);
}

bool Tween::IsPlaying() const noexcept {
  const auto core = Lock();
  return core && !core->paused && !core->completed;
}

bool Tween::IsComplete() const noexcept {
  // Skips Lock on purpose of the result: a tween killed after completing still reports complete
  // while its core exists.
  const auto core = core_.lock();
  return core && core->completed;
}

float Tween::Elapsed() const noexcept {
  const auto core = core_.lock();
  return core ? core->position : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto core = Lock()) core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto core = Lock()) core->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto core = Lock()) {
    assert(!(core->nested && count < 0) && "a tween inside a sequence cannot loop without end");
    // Any negative count becomes -1, meaning endless, and 0 becomes 1.
    core->loops = count < 0 ? -1 : std::max(count, 1);
    core->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto core = Lock()) core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto core = Lock()) core->autoKill = autoKill;
  return *this;
}

void Tween::Pause() {
  if (auto core = Lock()) core->paused = true;
}

void Tween::Play() {
  if (auto core = Lock()) core->paused = false;
}

void Tween::Restart() {
  if (auto core = Lock()) {
    // The position returns to 0, so the delay runs again.
    core->Rewind();
    core->paused = false;
  }
}

void Tween::Complete() {
  auto core = Lock();
  if (!core || core->completed) return;
  if (core->loops < 0) {
    // Endless loops end with the cycle they are in.
    const float length = core->Length();
    const float into = std::max(core->position - core->delay, 0.0f);
    // At 5 seconds into cycles of length 2 this gives 3 loops, so the end is at 6 seconds after
    // the delay.
    core->loops = length > 0.0f ? static_cast<int>(std::floor(into / length)) + 1 : 1;
  }
  core->Goto(core->FullDuration());
}

void Tween::Kill(bool complete) {
  auto core = Lock();
  if (!core) return;
  // Has to come before the kill, because Goto ignores a killed tween and the completion callback
  // would be lost.
  if (complete) Complete();
  core->killed = true;
}

Sequence NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  core->ease = Ease::Linear;
  detail::TweenDriver::Current().Add(core);
  return Sequence(core);
}

std::shared_ptr<detail::SequenceCore> Sequence::LockSequence() const noexcept {
  // The unchecked cast relies on the handle holding a SequenceCore, which is what NewSequence
  // gives it.
  return std::static_pointer_cast<detail::SequenceCore>(Lock());
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto sequence = LockSequence()) sequence->Place(detail::SequenceCore::kAtEnd, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto sequence = LockSequence()) sequence->Place(detail::SequenceCore::kWithLast, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  // Clamping at 0 also keeps a negative time from being taken for the kAtEnd or kWithLast marker.
  if (auto sequence = LockSequence()) sequence->Place(std::max(atSeconds, 0.0f), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Moves only the end, so a later Append starts after the gap while Join still lines up with the
  // last placed entry.
  if (auto sequence = LockSequence()) sequence->end += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto sequence = LockSequence()) sequence->PlaceCallback(std::move(callback));
  return *this;
}

int TweensOf(const engine::Object* target) {
  if (target == nullptr) return 0;
  const auto& tweens = detail::TweenDriver::Current().Tweens();
  return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [&](const auto& core) {
    return !core->killed && !core->nested && core->target == target && !(core->completed && core->autoKill);
  }));
}

int KillTweensOf(const engine::Object* target, bool complete) {
  if (target == nullptr) return 0;
  int killed = 0;
  // Copy: completing a tween may start others.
  const auto tweens = detail::TweenDriver::Current().Tweens();
  for (const auto& core : tweens) {
    // The flags are checked when each tween's turn comes, since an earlier completion callback may
    // have killed it or placed it in a sequence.
    if (core->killed || core->nested || core->target != target) continue;
    Tween(core).Kill(complete);
    ++killed;
  }
  return killed;
}

}  // namespace tween
