#pragma once
// Tweens: a value driven from where it is when the tween starts to a target, over a duration, along
// an easing curve; sequences of tweens, callbacks and pauses. Driven by the current engine's scaled
// frame time (TimeScale 0 holds them): a tween made during a frame first advances in the next frame.
//
// Handles (Tween, Sequence) are weak: once a tween is killed, or has completed with auto-kill on
// (the default), or its engine is gone, every operation on its handle is a no-op. A tween bound to a
// target object (the transform or graphic it drives) is killed silently, without touching the target,
// once that object is destroyed. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"

namespace tween {

enum class LoopType : std::uint8_t {
  Restart,  // each loop runs from start to end
  Yoyo,     // odd loops run back from end to start
};

namespace detail {

// One tween's timeline: `delay`, then `loops` cycles of Length() seconds (-1 loops: without end).
class Core {
 public:
  Core() = default;
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;
  virtual ~Core() = default;

  // Seconds of one cycle.
  [[nodiscard]] virtual float Length() const noexcept { return duration; }
  // Delay plus every loop; infinity for endless loops.
  [[nodiscard]] float FullDuration() const noexcept;
  // Moves to `time` seconds from the start (delay included), applies the value and raises the
  // completion when the end is reached for the first time.
  void Goto(float time);
  // Back to the start: the start values are applied again and the completion may fire again.
  void Rewind();

  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool autoKill = true;
  bool paused = false;
  bool killed = false;
  bool completed = false;
  bool nested = false;  // part of a sequence, advanced by it
  float position = 0.0f;
  std::function<void()> onComplete;
  engine::Ref<engine::Object> target;
  bool hasTarget = false;

 protected:
  // Takes the start value; called once, when the delay has passed.
  virtual void Capture() {}
  // Applies the state `time` seconds into a cycle (0..Length()).
  virtual void ApplyTime(float time) = 0;
  // A Restart loop begins again.
  virtual void OnNewCycle() {}

 private:
  bool started_ = false;
  int cycle_ = -1;
};

class SequenceCore;

// Owns the running tweens of one engine; added to a hidden persistent object on first use.
class TweenDriver : public engine::Behaviour {
 public:
  [[nodiscard]] static TweenDriver& Current();
  void Add(std::shared_ptr<Core> core);
  // Advances every running tween by `seconds` and drops the finished ones.
  void Tick(float seconds);
  [[nodiscard]] const std::vector<std::shared_ptr<Core>>& Tweens() const noexcept { return tweens_; }

 protected:
  void Update() override;

 private:
  std::vector<std::shared_ptr<Core>> tweens_;
};

}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::Core> core) : core_(std::move(core)) {}

  // Running or waiting: not killed, and not completed unless auto-kill is off.
  [[nodiscard]] bool IsActive() const noexcept;
  [[nodiscard]] bool IsPlaying() const noexcept;
  [[nodiscard]] bool IsComplete() const noexcept;
  // Seconds since the start, delay included.
  [[nodiscard]] float Elapsed() const noexcept;

  Tween& SetEase(Ease ease);
  // Seconds before the tween starts (and takes its start value).
  Tween& SetDelay(float seconds);
  // `count` cycles (-1: without end; 0 is taken as 1).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  // Off: a completed tween stays, so it can be restarted.
  Tween& SetAutoKill(bool autoKill);

  void Pause();
  void Play();
  // Back to the start and playing.
  void Restart();
  // Jumps to the end (the completion fires); endless loops end at the end of their cycle.
  void Complete();
  // Stops the tween where it is; with `complete`, first jumps to the end.
  void Kill(bool complete = false);

 protected:
  [[nodiscard]] std::shared_ptr<detail::Core> Lock() const noexcept;
  std::weak_ptr<detail::Core> core_;
};

// A timeline of tweens placed one after the other (Append), beside another (Join) or at a time
// (Insert), with pauses and callbacks. Tweens placed in a sequence are run by it alone.
class Sequence : public Tween {
 public:
  using Tween::Tween;
  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  [[nodiscard]] std::shared_ptr<detail::SequenceCore> LockSequence() const noexcept;
};

[[nodiscard]] Sequence NewSequence();

// Running tweens bound to `target` (not counting those inside sequences).
[[nodiscard]] int TweensOf(const engine::Object* target);
// Kills every running tween bound to `target`; with `complete`, each first jumps to its end.
// Returns how many were killed.
int KillTweensOf(const engine::Object* target, bool complete = false);

}  // namespace tween
