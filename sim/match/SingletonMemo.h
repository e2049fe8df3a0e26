#pragma once
// The game singletons that systems and states ask for many times a tick, each remembered in one of
// the frame's last lookup memos (after the timers' and the role contexts'): a singleton's address
// holds while the frame's structure version does. A missing singleton is not remembered.
#include <cstddef>

#include "platform/simfw/frame/Frame.h"

namespace Sim {

enum class SingletonMemo : std::size_t {
  GameManager = simfw::Frame::kLookupMemos - 1,
  TimerManager = simfw::Frame::kLookupMemos - 2,
};
// The lowest memo number the singletons take.
inline constexpr std::size_t kFirstSingletonMemo = simfw::Frame::kLookupMemos - 2;

// The lookup behind RememberedSingleton: fills the memo, or calls logMissing.
template <class T>
[[gnu::noinline]] T* FindSingleton(simfw::Frame& frame, simfw::Frame::LookupMemo& memo,
                                   void (*logMissing)() noexcept) noexcept {
  T* found = frame.GetSingleton<T>();
  if (found == nullptr) {
    logMissing();
    return nullptr;
  }
  memo.version = frame.StructureVersion();
  memo.component = found;
  return found;
}

// T's singleton through its memo; nullptr, after logMissing, when the frame carries none.
template <class T>
[[nodiscard]] T* RememberedSingleton(simfw::Frame& frame, SingletonMemo slot,
                                     void (*logMissing)() noexcept) noexcept {
  simfw::Frame::LookupMemo& memo = *frame.Memo(static_cast<std::size_t>(slot));
  if (memo.version == frame.StructureVersion()) return static_cast<T*>(memo.component);
  return FindSingleton<T>(frame, memo, logMissing);
}

}  // namespace Sim
