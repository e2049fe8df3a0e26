/*
 * Runs file transfers one at a time on a worker thread and hands their notifications back through
 * a second queue. AddEvent queues a job, Run takes it out, Execute carries out the transfer, and
 * Post stores what DeliverPending later passes to the callbacks. m_lockObject guards the job
 * queue, the stop flags, the limits and the current destination; m_deliveryLock guards only the
 * notifications, and the two are never held together.
 */
#include "framework/threading/ThreadManager.h"

#include <spdlog/spdlog.h>

#include <fmt/format.h>

namespace Corvane {

ThreadManager::~ThreadManager() { Close(); }

void ThreadManager::Awake() {
  Instance = this;
  thread = std::thread([this] { Run(); });
}

void ThreadManager::OnDestroy() {
  Close();
  if (Instance == this) Instance = nullptr;
}

void ThreadManager::AddEvent(ThreadEvent job, Callback callback) {
  {
    std::lock_guard lock(m_lockObject);
    if (m_closed) {
      spdlog::warn("ThreadManager: closed, job {} dropped", job.Key);
      return;
    }
    events.push_back({std::move(job), std::move(callback)});
  }
  m_wake.notify_one();
}

void ThreadManager::Close() {
  {
    std::lock_guard lock(m_lockObject);
    // Set under the lock, so the worker cannot miss the wake-up between testing its condition and
    // going to sleep.
    m_stopping = true;
    m_closed = true;
    events.clear();
  }
  m_wake.notify_all();
  // Not joinable when Awake never ran or an earlier Close already joined, so a repeated call ends
  // here.
  if (thread.joinable()) thread.join();
}

void ThreadManager::SetLimits(const FetchLimits& limits) {
  std::lock_guard lock(m_lockObject);
  m_limits = limits;
}

std::string ThreadManager::CurrDownFile() const {
  std::lock_guard lock(m_lockObject);
  return currDownFile;
}

void ThreadManager::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(m_lockObject);
      m_wake.wait(lock, [this] { return m_stopping || !events.empty(); });
      if (m_stopping) return;
      // Moved out so that the transfer runs without the lock and AddEvent is not held up by it.
      job = std::move(events.front());
      events.pop_front();
    }
    try {
      Execute(job);
    } catch (const std::exception& e) {
      // A job must never take the worker down with it.
      spdlog::error("ThreadManager: job {} failed: {}", job.event.Key, e.what());
    }
  }
}

void ThreadManager::Execute(const Job& job) {
  const bool download = job.event.Key == "UpdateDownload";
  if (!download && job.event.Key != "UpdateExtract") {
    spdlog::warn("ThreadManager: job of unknown kind \"{}\" dropped", job.event.Key);
    return;
  }
  if (job.event.evParams.size() < 2) {
    spdlog::error("ThreadManager: job {} without a source and a destination", job.event.Key);
    return;
  }
  const std::string& url = job.event.evParams[0];
  const std::string& destination = job.event.evParams[1];
  FetchLimits limits;
  {
    std::lock_guard lock(m_lockObject);
    currDownFile = destination;
    // Copied once per job, so SetLimits does not affect a transfer already running.
    limits = m_limits;
  }
  const std::string progressName = download ? "UpdateProgress" : "ExtractProgress";
  const auto started = std::chrono::steady_clock::now();
  const FetchResult result = ResourceFetch::ToFile(url, destination, limits, {}, [&](std::uint64_t received, std::uint64_t) {
    // The speed is the average since the job started, not the current rate: 2048000 bytes after 4
    // seconds give "500.00 kb/s".
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // No time measured yet reads as no speed rather than a division by zero.
    const double speed = seconds > 0.0 ? static_cast<double>(received) / 1024.0 / seconds : 0.0;
    Post(job.callback, {progressName, fmt::format("{:.2f} kb/s", speed)});
  });
  if (!result.Ok()) {
    spdlog::error("ThreadManager: job {} failed: {}", job.event.Key, result.error);
    return;
  }
  Post(job.callback, {job.event.Key, destination});
}

void ThreadManager::Post(const Callback& callback, NotiData data) {
  if (!callback) return;
  std::lock_guard lock(m_deliveryLock);
  m_deliveries.emplace_back(callback, std::move(data));
}

void ThreadManager::DeliverPending() {
  std::vector<std::pair<Callback, NotiData>> ready;
  {
    std::lock_guard lock(m_deliveryLock);
    // Swapping lets the callbacks run without the lock; what is posted meanwhile waits for the
    // next call.
    ready.swap(m_deliveries);
  }
  for (const auto& [callback, data] : ready) callback(data);
}

}  // namespace Corvane
