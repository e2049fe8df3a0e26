// Headless football client: boots, runs its main loop and exits.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "app/Version.h"
#include "platform/log/Log.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

int Run(const app::ClientOptions& options) {
  spdlog::info("football-client {}", app::kVersion);
  spdlog::info("configuration: {}", options.configPath.empty() ? "embedded defaults" : options.configPath);
  if (!options.configPath.empty() && !std::ifstream(options.configPath)) {
    spdlog::error("cannot open configuration {}", options.configPath);
    return 1;
  }
  const std::int64_t frames =
      options.seconds ? static_cast<std::int64_t>(*options.seconds / kFrameSeconds + 0.5) : options.frames;
  double frameTime = 0.0;
  for (std::int64_t frame = 0; frame < frames; ++frame) frameTime += kFrameSeconds;
  spdlog::info("main loop ran {} frames, {:.3f} s of frame time", frames, frameTime);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseClientOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "football-client: %s\n%s", parsed.error.c_str(), app::ClientUsage().c_str());
    return 2;
  }
  if (parsed.options->showHelp) {
    std::fputs(app::ClientUsage().c_str(), stdout);
    return 0;
  }
  logging::Init(parsed.options->logLevel);
  return Run(*parsed.options);
}
