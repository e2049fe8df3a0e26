// Headless football client: plays a whole match on the in-process relay, or boots and runs its main
// loop for a while, and exits.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ClientBoot.h"
#include "app/ClientOptions.h"
#include "app/HeadlessMatch.h"
#include "app/Version.h"
#include "framework/config/AppConst.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace {

constexpr int kFrameRate = 60;

// The INI text the boot reads: the embedded one, or the given file's. A file that cannot be read is
// one warning and an empty text: every setting keeps its default.
std::string ConfigText(const std::string& path) {
  if (path.empty()) return app::DefaultConfigText();
  std::error_code ec;
  std::ifstream file(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
  if (!std::filesystem::is_regular_file(path, ec) || !file.is_open() || file.bad()) {
    spdlog::warn("configuration {} cannot be read: every setting keeps its default", path);
    return {};
  }
  return text;
}

int Boot(const app::ClientOptions& options) {
  spdlog::info("football-client {}", app::kVersion);
  spdlog::info("configuration: {}", options.configPath.empty() ? "embedded" : options.configPath);
  engine::EngineConfig config;
  config.targetFrameRate = kFrameRate;
  config.paths = engine::DevicePaths::UnderRoot(CORVANE_DEVICE_ROOT);
  if (!options.dataFolder.empty()) {
    config.paths.persistentDataPath = std::filesystem::path(options.dataFolder) / "persistent";
    config.paths.temporaryCachePath = std::filesystem::path(options.dataFolder) / "cache";
  }
  engine::Engine engine(config);
  app::BootClient(ConfigText(options.configPath));
  engine::RunLimits limits;
  if (options.seconds) {
    limits.maxSeconds = *options.seconds;
  } else {
    limits.maxFrames = options.frames;
  }
  const std::int64_t frames = engine.Run(limits);
  spdlog::info("main loop ran {} frames, {:.3f} s of frame time", frames, engine::Time::UnscaledTime());
  const app::BootStatus boot = app::CurrentBootStatus();
  switch (boot.state) {
    case app::BootState::Started:
      return 0;
    case app::BootState::Failed:
      spdlog::error("the boot stopped: {}", boot.message);
      return 1;
    case app::BootState::Running:
      spdlog::error("the boot had not finished when the main loop ended (at: {})", boot.message);
      return 1;
  }
  return 1;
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
  // The debug manager is a debug-mode tool.
  if (parsed.options->match.dummies) Corvane::AppConst::DebugMode = true;
  if (!parsed.options->engineLoop) return app::RunHeadlessMatch(parsed.options->match).ok ? 0 : 1;
  return Boot(*parsed.options);
}
