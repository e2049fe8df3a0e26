#pragma once
// Keyed event bus: handlers per key, called synchronously in registration order.
//
// Thread: main thread only (registration, removal and dispatch); only Instance() may be reached from
// any thread. Re-entrancy: a handler may add or remove handlers (of any key) and dispatch again while a
// dispatch runs. A dispatch walks the handlers its key had when it began: one added during it first
// hears the next dispatch, one removed before the walk reaches it is not called, and every other
// handler is called exactly once, in registration order, whatever the others add or remove. A handler that throws ends that dispatch
// and the exception reaches the caller; the bus stays consistent.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>

#include "net/BusHandler.h"

namespace Corvane {

template <class T, class P, class X>
class DisPatcherBase {
 public:
  using OnActionHander = BusHandler<P>;

  // The process-wide bus, created on first use (thread-safe).
  [[nodiscard]] static T& Instance() {
    static T instance;
    return instance;
  }

  // An equal handler already under x is not added again.
  void AddEventListener(const X& x, OnActionHander hander) {
    Slot& slot = dic_[x];
    for (Entry& entry : slot.entries) {
      if (entry.hander == hander) {
        // Re-adding a handler removed during this dispatch restores it in its old place, so it can
        // never be called twice in one dispatch.
        if (entry.removed) {
          entry.removed = false;
          ++slot.live;
        }
        return;
      }
    }
    slot.entries.push_back(Entry{std::move(hander), false});
    ++slot.live;
  }

  // Removes the handler equal to hander; an unknown key or handler is ignored.
  void RemoveEventListener(const X& x, const OnActionHander& hander) {
    const auto found = dic_.find(x);
    if (found == dic_.end()) {
      return;
    }
    Slot& slot = found->second;
    const auto entry = std::find_if(slot.entries.begin(), slot.entries.end(),
                                    [&](const Entry& e) { return !e.removed && e.hander == hander; });
    if (entry == slot.entries.end()) {
      return;
    }
    --slot.live;
    if (slot.walking > 0) {
      entry->removed = true;  // compacted when the last walk over this key ends
    } else {
      slot.entries.erase(entry);
    }
    EraseIfEmpty(found);
  }

  // Calls every handler of x with p; a key without handlers does nothing.
  void DisPath(const X& x, const P& p) {
    const auto found = dic_.find(x);
    if (found == dic_.end()) {
      return;
    }
    Walk walk(*this, found);
    Slot& slot = found->second;
    // By position up to the length at the start: handlers appended meanwhile wait for the next
    // dispatch. Entries stay in place while a walk stands on the key (removal only marks them), and a
    // deque keeps them in place while others are appended.
    const std::size_t end = slot.entries.size();
    for (std::size_t i = 0; i < end; ++i) {
      const Entry& entry = slot.entries[i];
      if (!entry.removed && entry.hander) {
        entry.hander(p);
      }
    }
  }

  // The same with no payload.
  void DisPath(const X& x) { DisPath(x, P{}); }

  void Dispose() noexcept {}

  [[nodiscard]] bool HasListeners(const X& x) const { return dic_.contains(x); }

 private:
  struct Entry {
    OnActionHander hander;
    bool removed;
  };
  struct Slot {
    std::deque<Entry> entries;
    std::size_t live = 0;  // entries not removed
    int walking = 0;       // dispatches of this key in progress
  };
  using SlotIt = typename std::map<X, Slot>::iterator;

  // Marks a key as being walked; on the way out (also by exception) the outermost walk compacts it.
  class Walk {
   public:
    Walk(DisPatcherBase& bus, SlotIt slot) : bus_(bus), slot_(slot) { ++slot_->second.walking; }
    ~Walk() {
      Slot& slot = slot_->second;
      if (--slot.walking == 0) {
        std::erase_if(slot.entries, [](const Entry& e) { return e.removed; });
        bus_.EraseIfEmpty(slot_);
      }
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    DisPatcherBase& bus_;
    SlotIt slot_;
  };

  // A key stays only while it has handlers (and is kept while a walk still stands on it).
  void EraseIfEmpty(SlotIt slot) {
    if (slot->second.live == 0 && slot->second.walking == 0) {
      dic_.erase(slot);
    }
  }

  std::map<X, Slot> dic_;
};

}  // namespace Corvane
