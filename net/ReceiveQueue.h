#pragma once
// The queue between a socket's read completions (one producer at a time) and the main thread (the
// consumer), bounded by items and by bytes with back-pressure instead of loss: a producer that
// fills it stops reading from its socket until the consumer has drained it to the low marks, so
// TCP's window slows the sender down. Nothing is dropped and arrival order is kept.
//
// Bounds: a producer that fills only the room it is given never takes the item count past
// maxItems, and the bytes past maxBytes by less than one item (an item larger than the whole room
// still goes, alone). Local reports (PushLocal) may pass both, as they must never be lost. Reading
// resumes once both are at or below half their bound.
//
// Threads: every operation is safe from any thread. Size() and Bytes() read atomics, so an idle
// frame update costs no lock. A resume callback runs on the consumer's thread, inside the Pop()
// that drains the queue to the low marks, outside the lock; it should only post work.
#include <atomic>
#include <cassert>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Corvane {

struct ReceiveLimits {
  // Several seconds of the heaviest real traffic (a match's frame data, a lobby's burst of lists
  // after login) even at three envelopes a frame; far below what a flooding server could queue.
  std::size_t maxItems = 4096;
  std::size_t maxBytes = std::size_t{16} * 1024 * 1024;
};

template <class T>
class ReceiveQueue {
 public:
  using Resume = std::function<void()>;

  // What may still be pushed before a bound is reached.
  struct Room {
    std::size_t items = 0;
    std::size_t bytes = 0;

    [[nodiscard]] explicit operator bool() const noexcept { return items > 0 && bytes > 0; }
    // Counts one item of `size` bytes against the room.
    void Take(std::size_t size) noexcept {
      --items;
      bytes = size < bytes ? bytes - size : 0;
    }
  };

  struct Entry {
    T item;
    std::size_t bytes;
  };

  // What a producer's take step did: added one entry to the batch, found no whole item buffered,
  // or found input it cannot go on with.
  enum class Taken { Item, None, Stop };
  // What the producer does after Fill(): read more, nothing (the queue resumes it), or end.
  enum class Next { Read, Paused, Stopped };

  explicit ReceiveQueue(ReceiveLimits limits = {}) : limits_(limits) {
    assert(limits.maxItems > 0 && limits.maxBytes > 0 && "an empty queue must have room");
  }
  ReceiveQueue(const ReceiveQueue&) = delete;
  ReceiveQueue& operator=(const ReceiveQueue&) = delete;

  // The room a producer may fill before its next Push().
  [[nodiscard]] Room Available() const {
    std::lock_guard lock(mutex_);
    return RoomLocked();
  }

  // Appends the batch (moved out, then cleared) in order; the producer builds it within the room
  // it was last given. Returns the room left. None left: the producer must stop reading; `resume`
  // is kept and called once, when the consumer has drained the queue to the low marks (a producer
  // that will not read again passes none).
  [[nodiscard]] Room Push(std::vector<Entry>& batch, const Resume& resume) {
    std::lock_guard lock(mutex_);
    for (Entry& entry : batch) {
      AppendLocked(std::move(entry));
    }
    batch.clear();
    const Room room = RoomLocked();
    if (!room && resume) {
      // Under the lock the consumer pops with, so the drain to the low marks cannot be missed.
      paused_.push_back(resume);
    }
    return room;
  }

  // Moves the items a producer has buffered into the queue, within its room: take(batch) appends
  // the next one (or says why it cannot) until none is left or the room is used up, and each
  // batch is pushed. On Stop the items before it are pushed and nothing is kept to resume.
  template <class Take>
  [[nodiscard]] Next Fill(std::vector<Entry>& batch, Take&& take, const Resume& resume) {
    Room room = Available();
    for (;;) {
      Taken taken = Taken::Item;
      while (room && (taken = take(batch)) == Taken::Item) {
        room.Take(batch.back().bytes);
      }
      if (taken == Taken::Stop) {
        (void)Push(batch, nullptr);
        return Next::Stopped;
      }
      const bool drained = taken == Taken::None;
      if (drained && batch.empty()) {
        return Next::Read;
      }
      // The consumer may have made more room meanwhile: then the rest is taken at once, as no
      // read would bring it.
      room = Push(batch, resume);
      if (!room) {
        return Next::Paused;
      }
      if (drained) {
        return Next::Read;
      }
    }
  }

  // Appends past the bounds and never pauses anyone: reports made locally (a lost connection).
  void PushLocal(T item, std::size_t bytes = 0) {
    std::lock_guard lock(mutex_);
    AppendLocked(Entry{std::move(item), bytes});
  }

  // The oldest item; none when empty.
  [[nodiscard]] std::optional<T> Pop() {
    if (size_.load(std::memory_order_acquire) == 0) {
      return std::nullopt;
    }
    std::vector<Resume> resumes;
    std::optional<T> item;
    {
      std::lock_guard lock(mutex_);
      if (entries_.empty()) {
        return std::nullopt;
      }
      Entry& front = entries_.front();
      item.emplace(std::move(front.item));
      bytes_.store(bytes_.load(std::memory_order_relaxed) - front.bytes, std::memory_order_relaxed);
      size_.store(entries_.size() - 1, std::memory_order_release);
      entries_.pop_front();
      if (!paused_.empty() && AtLowMarksLocked()) {
        resumes.swap(paused_);
      }
    }
    for (Resume& resume : resumes) {
      resume();
    }
    return item;
  }

  // Forgets the producers waiting for room, unresumed (their owner is going away).
  void DropPaused() {
    std::vector<Resume> dropped;
    {
      std::lock_guard lock(mutex_);
      dropped.swap(paused_);
    }
  }

  [[nodiscard]] std::size_t Size() const noexcept { return size_.load(std::memory_order_acquire); }
  [[nodiscard]] std::size_t Bytes() const noexcept { return bytes_.load(std::memory_order_relaxed); }

 private:
  void AppendLocked(Entry entry) {
    bytes_.store(bytes_.load(std::memory_order_relaxed) + entry.bytes, std::memory_order_relaxed);
    entries_.push_back(std::move(entry));
    size_.store(entries_.size(), std::memory_order_release);
  }
  [[nodiscard]] Room RoomLocked() const noexcept {
    const std::size_t items = entries_.size();
    const std::size_t bytes = bytes_.load(std::memory_order_relaxed);
    return Room{items < limits_.maxItems ? limits_.maxItems - items : 0,
                bytes < limits_.maxBytes ? limits_.maxBytes - bytes : 0};
  }
  [[nodiscard]] bool AtLowMarksLocked() const noexcept {
    return entries_.size() <= limits_.maxItems / 2 && bytes_.load(std::memory_order_relaxed) <= limits_.maxBytes / 2;
  }

  const ReceiveLimits limits_;
  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
  std::vector<Resume> paused_;  // producers waiting for the low marks
  std::atomic<std::size_t> size_{0};
  std::atomic<std::size_t> bytes_{0};
};

}  // namespace Corvane
