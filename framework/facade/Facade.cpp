/*
 * Passes command, view and message calls to the one Controller instance and keeps managers in a
 * table shared by every facade. Managers enter the table through Register, whether the AddManager
 * template made them or a caller handed them in, and the typed lookups read them back through
 * GetManagerObject. Register and RemoveManager both raise managerTableVersion, which tells callers
 * that a lookup they kept may be out of date.
 */
#include "framework/facade/Facade.h"

#include "framework/facade/Controller.h"
#include "framework/facade/Message.h"

namespace Corvane {

Facade::Facade() : m_controller(&Controller::Instance()) {}

void Facade::RegisterCommand(const std::string& name, CommandFactory command) {
  m_controller->RegisterCommand(name, std::move(command));
}

void Facade::RegisterMessage(IView* view, const std::vector<std::string>& names) {
  if (!names.empty()) m_controller->RegisterViewCommand(view, names);
}

void Facade::RemoveCommand(const std::string& name) { m_controller->RemoveCommand(name); }

void Facade::RemoveMessage(IView* view, const std::vector<std::string>& names) {
  if (!names.empty()) m_controller->RemoveViewCommand(view, names);
}

bool Facade::HasCommand(const std::string& name) const { return m_controller->HasCommand(name); }

void Facade::RegisterMultiCommand(const CommandFactory& command, const std::vector<std::string>& names) {
  for (const std::string& name : names) RegisterCommand(name, command);
}

void Facade::RemoveMultiCommand(const std::vector<std::string>& names) {
  for (const std::string& name : names) RemoveCommand(name);
}

void Facade::SendMessageCommand(const std::string& name, std::any body) {
  m_controller->ExecuteCommand(Message(name, std::move(body)));
}

// A null object, or a key whose manager is still alive, leaves the table as it was, with nothing
// logged.
void Facade::AddManager(const std::string& key, engine::Object* object) {
  if (object != nullptr && GetManagerObject(key) == nullptr) Register(key, object);
}

engine::Object* Facade::GetManagerObject(std::string_view key) const {
  const ManagerTable& managers = Managers();
  const auto found = managers.find(key);
  return found == managers.end() ? nullptr : found->second.Get();
}

void Facade::RemoveManager(std::string_view key) {
  ManagerTable& managers = Managers();
  const auto found = managers.find(key);
  if (found == managers.end()) return;
  // A destroyed manager gives null and an object that is not a component fails the cast; in both
  // cases only the table entry goes.
  if (auto* component = dynamic_cast<engine::Component*>(found->second.Get())) engine::Object::Destroy(component);
  managers.erase(found);
  ++managerTableVersion;
}

Facade::ManagerTable& Facade::Managers() {
  static ManagerTable m_Managers;
  return m_Managers;
}

engine::GameObject* Facade::ManagerObject() {
  // Tested on every call, so once the found object is destroyed the next call searches by name
  // again.
  if (!m_GameManager) m_GameManager = engine::GameObject::Find(kManagerObjectName);
  return m_GameManager.Get();
}

void Facade::Register(const std::string& key, engine::Object* object) {
  // Overwrites the entry a destroyed manager left behind. The object must not be null, since its
  // type name is read for the log.
  Managers()[key] = object;
  ++managerTableVersion;
  spdlog::info("manager {} added: {}", key, object->TypeName());
}

}  // namespace Corvane
