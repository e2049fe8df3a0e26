#pragma once
// What the device tells the utility library about where it runs: the platform, whether it is the
// editor, and the folders the engine reports. Paths have no trailing "/".
#include <string>

#include "platform/engine/Application.h"

namespace Corvane {

struct PlatformFacts {
  engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer;
  bool isEditor = false;
  std::string dataPath;            // application data: the project's asset folder in the editor
  std::string persistentDataPath;  // writable per-user folder
  std::string contentPath;         // packaged, read-only content
  std::string currentDirectory;    // the process's working directory

  // The facts of the current engine.
  [[nodiscard]] static PlatformFacts Current();
  [[nodiscard]] bool IsMobile() const noexcept {
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
  }
};

}  // namespace Corvane
