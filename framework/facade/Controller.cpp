/*
 * Routes a message by name either to a freshly made command or to the views listening for it.
 * Registration and removal edit two shared containers under one mutex. Dispatch copies the
 * matching command maker or view pointers under that mutex and releases it before calling them.
 */
#include "framework/facade/Controller.h"

#include <algorithm>

namespace Corvane {
namespace {

// A linear search, because the views are kept in a vector to preserve registration order; the
// template serves both const and non-const callers.
template <typename Map>
auto FindView(Map& map, IView* view) {
  return std::find_if(map.begin(), map.end(), [view](const auto& entry) { return entry.first == view; });
}

}  // namespace

Controller& Controller::Instance() {
  // A function-local static is made once under the runtime's own lock.
  static Controller instance;
  return instance;
}

// Takes no lock: the constructor calls it before any other thread can hold the object.
void Controller::InitializeController() {
  m_commandMap.clear();
  m_viewCmdMap.clear();
}

void Controller::RegisterCommand(const std::string& name, CommandFactory command) {
  const std::scoped_lock lock(m_syncRoot);
  m_commandMap[name] = std::move(command);
}

void Controller::RegisterViewCommand(IView* view, const std::vector<std::string>& names) {
  const std::scoped_lock lock(m_syncRoot);
  const auto known = FindView(m_viewCmdMap, view);
  if (known == m_viewCmdMap.end()) {
    m_viewCmdMap.emplace_back(view, names);
    return;
  }
  for (const std::string& name : names) {
    // Skips names already held, so registering {"A", "B"} and then {"B", "C"} leaves A, B, C.
    if (std::find(known->second.begin(), known->second.end(), name) == known->second.end())
      known->second.push_back(name);
  }
}

void Controller::ExecuteCommand(const IMessage& message) {
  // Local copies let the lock end before any handler runs; m_syncRoot is not recursive, so a
  // handler that registers or sends from inside the lock would deadlock.
  CommandFactory command;
  std::vector<IView*> views;
  {
    const std::scoped_lock lock(m_syncRoot);
    if (const auto found = m_commandMap.find(message.Name()); found != m_commandMap.end()) {
      command = found->second;
    } else {
      for (const auto& [view, names] : m_viewCmdMap) {
        if (std::find(names.begin(), names.end(), message.Name()) != names.end()) views.push_back(view);
      }
    }
  }
  if (command) {
    // A maker may return null, and then nothing runs; the views are not tried instead, since the
    // list stays empty once a command is found.
    if (const std::unique_ptr<ICommand> object = command()) object->Execute(message);
  }
  for (IView* view : views) view->OnMessage(message);
}

void Controller::RemoveCommand(const std::string& name) {
  const std::scoped_lock lock(m_syncRoot);
  m_commandMap.erase(name);
}

void Controller::RemoveViewCommand(IView* view, const std::vector<std::string>& names) {
  const std::scoped_lock lock(m_syncRoot);
  const auto known = FindView(m_viewCmdMap, view);
  if (known == m_viewCmdMap.end()) return;
  std::erase_if(known->second, [&names](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  });
}

bool Controller::HasCommand(const std::string& name) const {
  const std::scoped_lock lock(m_syncRoot);
  return m_commandMap.contains(name);
}

void Controller::ForgetView(IView* view) {
  const std::scoped_lock lock(m_syncRoot);
  // Erases the whole entry, unlike RemoveViewCommand, so a view registered again later goes to the
  // end of the dispatch order.
  std::erase_if(m_viewCmdMap, [view](const auto& entry) { return entry.first == view; });
}

std::optional<std::vector<std::string>> Controller::ViewNames(IView* view) const {
  const std::scoped_lock lock(m_syncRoot);
  const auto known = FindView(m_viewCmdMap, view);
  if (known == m_viewCmdMap.end()) return std::nullopt;
  // Returns a copy that stays valid after the lock is released. A view whose names were all
  // removed gives an empty list, not nullopt.
  return known->second;
}

}  // namespace Corvane
