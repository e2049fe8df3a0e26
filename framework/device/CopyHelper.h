#pragma once
// The device clipboard for the scripts. Main thread only.
#include <string>

#include "platform/engine/Device.h"

namespace Corvane {

class CopyHelper {
 public:
  // Through the engine's text editor (select all, copy); headless the editor writes the copy buffer.
  static void CopyString(std::string text) { CopyStringEditor(std::move(text)); }
  static void CopyStringEditor(std::string text) { engine::Device::SetSystemCopyBuffer(std::move(text)); }
  [[nodiscard]] static std::string PasteString() { return engine::Device::SystemCopyBuffer(); }
};

}  // namespace Corvane
