#pragma once
// The in-game log viewer: while it exists it keeps the latest log lines of the process (every
// level), and it is shown or hidden over the game. Headless, so showing is a state that tests read.
// Main thread only (the capture itself takes lines from any thread).
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace spdlog::sinks {
template <class Mutex>
class ringbuffer_sink;
}

namespace logviewer {

class LogViewer : public engine::Behaviour {
 public:
  static constexpr std::size_t kKeptLines = 1000;

  void Show() noexcept { shown_ = true; }
  void Hide() noexcept { shown_ = false; }
  [[nodiscard]] bool IsShown() const noexcept { return shown_; }
  // Oldest first, at most kKeptLines; empty before Awake and after OnDestroy.
  [[nodiscard]] std::vector<std::string> Lines() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink<std::mutex>> capture_;
  bool shown_ = false;
};

}  // namespace logviewer
