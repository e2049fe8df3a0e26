/*
 * Maps level names to spdlog levels and installs one stderr logger as spdlog's default, so code
 * elsewhere logs through the plain spdlog functions.
 */
#include "platform/log/Log.h"

#include <array>
#include <utility>

#include <spdlog/sinks/stdout_sinks.h>

namespace logging {

std::optional<spdlog::level::level_enum> ParseLevel(std::string_view name) noexcept {
  static constexpr std::array<std::pair<std::string_view, spdlog::level::level_enum>, 7> kLevels{{
      {"trace", spdlog::level::trace},
      {"debug", spdlog::level::debug},
      {"info", spdlog::level::info},
      {"warn", spdlog::level::warn},
      {"error", spdlog::level::err},
      {"critical", spdlog::level::critical},
      {"off", spdlog::level::off},
  }};
  for (const auto& [text, level] : kLevels) {
    if (text == name) return level;
  }
  return std::nullopt;
}

void Init(spdlog::level::level_enum level) {
  // The static initializer runs on the first call only, because spdlog throws when a second logger
  // is registered as "client"; later calls go straight to set_level.
  static const auto logger = [] {
    auto created = spdlog::stderr_logger_mt("client");
    created->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    spdlog::set_default_logger(created);
    return created;
  }();
  logger->set_level(level);
}

}  // namespace logging
