#pragma once
// The delayed-call scheduler: actions run once after a delay or repeatedly at an interval, counted
// down in the current engine's scaled frame time (a time scale of 0 holds them), each optionally
// under a tag by which everything started under it is cancelled or queried together.
//
// Order: calls that fall due in the same frame run in the order they were scheduled. A call
// scheduled from inside an action is first counted down in the next frame. A repeat whose interval
// is shorter than a frame runs once per frame (the time over is dropped). An action that throws is
// logged; a repeat goes on. Main thread only; one schedule per engine, driven by a hidden
// persistent object "[Scheduler]".
#include <cstdint>
#include <functional>
#include <memory>

namespace scheduler {

// The handle of a group of scheduled calls. Zero is none: calls without a tag cannot be cancelled.
struct Tag {
  std::uint64_t id = 0;
  [[nodiscard]] explicit operator bool() const noexcept { return id != 0; }
  friend bool operator==(Tag, Tag) = default;
};

// A result that becomes available later (the awaitable form of a delay).
struct Completion {
  bool done = false;
  bool value = false;
};

// A new tag, never handed out before in this process.
[[nodiscard]] Tag NewTag() noexcept;

// Calls `action` once, `delay` seconds from now (at the next frame for 0 or less).
void Delay(float delay, std::function<void()> action, Tag tag = {});
// Calls `action` `delay` seconds from now and then every `interval` seconds, `count` times in all;
// a count of 0 or less repeats without end.
void Repeat(float delay, float interval, int count, Tag tag, std::function<void()> action);
// Forgets every call under `tag` that has not run yet, at once; a none tag kills nothing.
void Kill(Tag tag);
// Whether a call under `tag` is still pending (a repeat counts until its last call).
[[nodiscard]] bool IsActive(Tag tag);
// Done with `true` `delay` seconds from now.
[[nodiscard]] std::shared_ptr<const Completion> DelayAwait(float delay);

}  // namespace scheduler
