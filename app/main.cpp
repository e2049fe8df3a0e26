// Headless football client: plays a whole match on the in-process relay, or boots and runs its main
// loop for a while, and exits.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/ClientBoot.h"
#include "app/ClientOptions.h"
#include "app/HeadlessMatch.h"
#include "app/Version.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/lua/ScriptStart.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace {

constexpr int kFrameRate = 60;

int Run(const app::ClientOptions& options) {
  spdlog::info("football-client {}", app::kVersion);
  spdlog::info("configuration: {}", options.configPath.empty() ? "embedded defaults" : options.configPath);
  std::optional<std::string> configText;
  if (!options.configPath.empty()) {
    std::ifstream file(options.configPath, std::ios::binary);
    if (!file) {
      spdlog::error("cannot open configuration {}", options.configPath);
      return 1;
    }
    configText = std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  engine::EngineConfig config;
  config.targetFrameRate = kFrameRate;
  config.paths = engine::DevicePaths::UnderRoot(CORVANE_DEVICE_ROOT);
  engine::Engine engine(config);
  app::BootClient(configText);
  // Until the resource pipeline runs the boot's later steps, the packed fixture scripts start here.
  auto* scripts = Corvane::AppFacade::Instance().GetManager<Corvane::LuaManager>(Corvane::ManagerName::Lua);
  if (scripts == nullptr || !Corvane::StartScripts(*scripts)) spdlog::error("the scripts did not start");
  engine::RunLimits limits;
  if (options.seconds) {
    limits.maxSeconds = *options.seconds;
  } else {
    limits.maxFrames = options.frames;
  }
  const std::int64_t frames = engine.Run(limits);
  spdlog::info("main loop ran {} frames, {:.3f} s of frame time", frames, engine::Time::UnscaledTime());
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
  if (!parsed.options->engineLoop) return app::RunHeadlessMatch(parsed.options->match).ok ? 0 : 1;
  return Run(*parsed.options);
}
