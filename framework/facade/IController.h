/*
 * The registry and dispatcher behind the facade: commands are registered as factories under one
 * name, views under lists of names, and ExecuteCommand uses the message's own name to find who
 * receives it.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/facade/ICommand.h"
#include "framework/facade/IView.h"

namespace Corvane {

class IController {
 public:
  virtual ~IController() = default;
  virtual void RegisterCommand(const std::string& name, CommandFactory command) = 0;
  virtual void RegisterViewCommand(IView* view, const std::vector<std::string>& names) = 0;
  virtual void ExecuteCommand(const IMessage& message) = 0;
  virtual void RemoveCommand(const std::string& name) = 0;
  virtual void RemoveViewCommand(IView* view, const std::vector<std::string>& names) = 0;
  [[nodiscard]] virtual bool HasCommand(const std::string& name) const = 0;
};

}  // namespace Corvane
