#pragma once
// Process-wide logging: one stderr sink, levels by name. Thread-safe after Init.
#include <optional>
#include <string_view>

#include <spdlog/spdlog.h>

namespace logging {

// "trace", "debug", "info", "warn", "error", "critical", "off"; nullopt for anything else.
[[nodiscard]] std::optional<spdlog::level::level_enum> ParseLevel(std::string_view name) noexcept;

// Routes the default logger to stderr at the given level. Safe to call again to change the level.
void Init(spdlog::level::level_enum level);

}  // namespace logging
