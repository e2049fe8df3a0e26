/*
 * Hooks a ring-buffer sink into spdlog's default logger from Awake to OnDestroy and hands out its
 * contents as formatted lines.
 */
#include "platform/logviewer/LogViewer.h"

#include <algorithm>
#include <mutex>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

namespace logviewer {

void LogViewer::Awake() {
  capture_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kKeptLines);
  // One line per entry, without the line end.
  capture_->set_formatter(std::make_unique<spdlog::pattern_formatter>("[%l] %v", spdlog::pattern_time_type::local, ""));
  // The sink joins whichever logger is the default at this moment; OnDestroy finds it again only
  // if that logger is still the default.
  spdlog::default_logger()->sinks().push_back(capture_);
}

void LogViewer::OnDestroy() {
  if (!capture_) return;
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), capture_), sinks.end());
  capture_.reset();
}

std::vector<std::string> LogViewer::Lines() const {
  return capture_ ? capture_->last_formatted() : std::vector<std::string>{};
}

}  // namespace logviewer
