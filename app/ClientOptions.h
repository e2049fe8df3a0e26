#pragma once
// Command line of the headless client binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/common.h>

#include "app/HeadlessMatch.h"

namespace app {

struct ClientOptions {
  bool showHelp = false;
  // The headless match is the default job; --frames, --seconds, --config or --data-folder boot the
  // client and run its engine loop instead.
  bool engineLoop = false;
  HeadlessMatchOptions match;
  std::int64_t frames = 60;             // main-loop frames to run before exiting
  std::optional<double> seconds;        // run for this much frame time instead of a frame count
  std::string configPath;               // empty: the embedded defaults
  std::string dataFolder;               // writable device folders; empty: the build's device folder
  spdlog::level::level_enum logLevel = spdlog::level::info;
};

struct ParseResult {
  std::optional<ClientOptions> options;  // nullopt when the command line is invalid
  std::string error;                     // why, for the user
};

[[nodiscard]] ParseResult ParseClientOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string ClientUsage();

}  // namespace app
