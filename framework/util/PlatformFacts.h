#pragma once
// What the device tells the utility library about where it runs: the platform, whether it is the
// editor, and the folders the engine reports. Paths have no trailing "/".
#include <string>

namespace Corvane {

enum class RuntimePlatform { Android, IPhonePlayer, OSXEditor, Other };

struct PlatformFacts {
  RuntimePlatform platform = RuntimePlatform::Other;
  bool isEditor = false;
  std::string dataPath;            // application data: the project's asset folder in the editor
  std::string persistentDataPath;  // writable per-user folder
  std::string contentPath;         // packaged, read-only content
  std::string currentDirectory;    // the process's working directory
};

}  // namespace Corvane
