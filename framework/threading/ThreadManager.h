#pragma once
// The client's one extra thread: takes file jobs from a locked queue and runs their transfers.
// Each job keeps its own callback, stopwatch and destination. Progress ("UpdateProgress" /
// "ExtractProgress" with the speed text "{0} kb/s") and completion ("UpdateDownload" /
// "UpdateExtract" with the destination path) are queued by the worker and delivered to the job's
// callback on the main thread, in the frame update of this component (or by DeliverPending).
// The worker sleeps on a condition variable while the queue is empty. A job that fails (unknown
// kind, bad URL, HTTP error, timeout) is logged and the next job runs. Close (and destruction)
// stops the worker after the job it is running and joins it; queued jobs are dropped.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/resources/ResourceFetch.h"
#include "framework/facade/Base.h"

namespace Corvane {

// A job: `Key` "UpdateExtract" or "UpdateDownload"; `evParams` [0] the source URL, [1] the
// destination file path.
struct ThreadEvent {
  std::string Key;
  std::vector<std::string> evParams;
};

// What a job's callback receives.
struct NotiData {
  std::string evName;
  std::string evParam;
};

class ThreadManager : public Manager {
 public:
  using Callback = std::function<void(const NotiData&)>;

  static inline ThreadManager* Instance = nullptr;

  ThreadManager() = default;
  ThreadManager(const ThreadManager&) = delete;
  ThreadManager& operator=(const ThreadManager&) = delete;
  ~ThreadManager() override;

  void Awake() override;
  void Update() override { DeliverPending(); }
  void OnDestroy() override;

  // Any thread. Ignored (logged) once closed.
  void AddEvent(ThreadEvent job, Callback callback);
  // Main thread. Idempotent.
  void Close();
  // Main thread: runs the callbacks of every notification queued so far, in order.
  void DeliverPending();

  // Transfer limits of later jobs.
  void SetLimits(const FetchLimits& limits);

  // Destination of the last job started (any thread).
  [[nodiscard]] std::string CurrDownFile() const;

 private:
  struct Job {
    ThreadEvent event;
    Callback callback;
  };
  void Run();
  void Execute(const Job& job);
  void Post(const Callback& callback, NotiData data);

  mutable std::mutex m_lockObject;
  std::condition_variable m_wake;
  std::deque<Job> events;
  bool m_stopping = false;
  bool m_closed = false;
  std::string currDownFile;
  FetchLimits m_limits;

  std::mutex m_deliveryLock;
  std::vector<std::pair<Callback, NotiData>> m_deliveries;

  std::thread thread;
};

}  // namespace Corvane
