#pragma once
// A command runs once per message sent under its name. Commands hold no state: the controller makes a
// new command object for every message.
#include <functional>
#include <memory>

#include "framework/facade/IMessage.h"

namespace Corvane {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute(const IMessage& message) = 0;
};

// The base the concrete commands derive from; does nothing by itself.
class ControllerCommand : public ICommand {
 public:
  void Execute(const IMessage& /*message*/) override {}
};

// What the registry keeps per name in place of a command class: a maker of fresh command objects.
using CommandFactory = std::function<std::unique_ptr<ICommand>()>;

template <typename T>
[[nodiscard]] CommandFactory CommandOf() {
  static_assert(std::is_base_of_v<ICommand, T>);
  return [] { return std::make_unique<T>(); };
}

}  // namespace Corvane
