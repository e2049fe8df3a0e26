#pragma once
#include "framework/facade/IMessage.h"

namespace Corvane {

// A receiver of every message whose name it has registered (and no command has claimed).
class IView {
 public:
  virtual ~IView() = default;
  virtual void OnMessage(const IMessage& message) = 0;
};

// Marks the framework's managers.
class IManager {
 public:
  virtual ~IManager() = default;
};

}  // namespace Corvane
