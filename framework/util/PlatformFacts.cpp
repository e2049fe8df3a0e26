/*
 * Takes a snapshot of the engine's platform and folders plus the working directory.
 */
#include "framework/util/PlatformFacts.h"

#include <filesystem>

namespace Corvane {

PlatformFacts PlatformFacts::Current() {
  std::error_code ec;
  // With ec a failure is reported instead of thrown, and currentDirectory is then left empty.
  const std::filesystem::path current = std::filesystem::current_path(ec);
  return {engine::Application::Platform(),
          engine::Application::IsEditor(),
          engine::Application::DataPath(),
          engine::Application::PersistentDataPath(),
          engine::Application::StreamingAssetsPath(),
          ec ? std::string() : current.string()};
}

}  // namespace Corvane
