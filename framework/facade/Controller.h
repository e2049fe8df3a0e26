#pragma once
// The one registry of commands (message name -> command maker) and views (view -> the names it
// listens to, in registration order). The maps are guarded by a lock, so registration and dispatch
// may come from any thread; commands and views run on the caller's thread, outside the lock, so a
// handler may register and send further messages.
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "framework/facade/IController.h"

namespace Corvane {

class Controller : public IController {
 public:
  [[nodiscard]] static Controller& Instance();

  void RegisterCommand(const std::string& name, CommandFactory command) override;
  // Appends each name the view does not hold yet; a new view gets a copy of the names.
  void RegisterViewCommand(IView* view, const std::vector<std::string>& names) override;
  // The command of the message's name, when one is registered; otherwise every view listening to it.
  void ExecuteCommand(const IMessage& message) override;
  void RemoveCommand(const std::string& name) override;
  // Removes the given names from a known view; the view stays registered, perhaps with no names.
  void RemoveViewCommand(IView* view, const std::vector<std::string>& names) override;
  [[nodiscard]] bool HasCommand(const std::string& name) const override;

  // Drops a view that is going away, so no message reaches a destroyed receiver.
  void ForgetView(IView* view);

  // The names a view listens to, or nothing for an unknown view.
  [[nodiscard]] std::optional<std::vector<std::string>> ViewNames(IView* view) const;

 protected:
  Controller() { InitializeController(); }
  virtual void InitializeController();

 private:
  mutable std::mutex m_syncRoot;
  std::map<std::string, CommandFactory, std::less<>> m_commandMap;
  std::vector<std::pair<IView*, std::vector<std::string>>> m_viewCmdMap;  // registration order
};

}  // namespace Corvane
