#pragma once
// The message facade: forwards command and view registration to the controller, sends messages,
// and keeps the table of managers by key. Managers are components added to the scene object
// "GameManager" (found by name on first use). The manager table is shared by every facade and is
// used from the main thread only.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "framework/facade/IController.h"
#include "framework/util/TypeName.h"
#include "platform/engine/GameObject.h"

namespace Corvane {

class Facade {
 public:
  static constexpr const char* kManagerObjectName = "GameManager";

  Facade();
  Facade(const Facade&) = delete;
  Facade& operator=(const Facade&) = delete;
  virtual ~Facade() = default;

  virtual void RegisterCommand(const std::string& name, CommandFactory command);
  // Forwarded only when the list holds at least one name.
  virtual void RegisterMessage(IView* view, const std::vector<std::string>& names);
  virtual void RemoveCommand(const std::string& name);
  virtual void RemoveMessage(IView* view, const std::vector<std::string>& names);
  [[nodiscard]] virtual bool HasCommand(const std::string& name) const;

  void RegisterMultiCommand(const CommandFactory& command, const std::vector<std::string>& names);
  void RemoveMultiCommand(const std::vector<std::string>& names);
  void SendMessageCommand(const std::string& name, std::any body = {});

  // The manager under `key` when one is registered (null, logged, when it is not a T). Otherwise
  // adds a T to the manager object - its creation step runs before the key is registered, so it
  // finds every earlier manager and not itself - registers and returns it. Null (logged) when the
  // manager object does not exist. A key whose manager was destroyed counts as free.
  template <class T>
  T* AddManager(const std::string& key);
  // Registers an existing object when the key is free.
  void AddManager(const std::string& key, engine::Object* object);
  // The manager under `key`, or null when the key is free, the manager was destroyed or it is not a T.
  template <class T>
  [[nodiscard]] T* GetManager(std::string_view key) const;
  [[nodiscard]] engine::Object* GetManagerObject(std::string_view key) const;
  // Destroys a registered component manager and frees its key.
  void RemoveManager(std::string_view key);
  // Changes whenever a key is registered or freed, so that a caller may keep what it looked up
  // while the number stays (a kept manager can still be destroyed: hold it by engine::Ref).
  [[nodiscard]] static std::uint64_t ManagerTableVersion() noexcept { return managerTableVersion; }

 protected:
  IController* m_controller;

 private:
  using ManagerTable = std::map<std::string, engine::Ref<engine::Object>, std::less<>>;
  [[nodiscard]] static ManagerTable& Managers();
  [[nodiscard]] engine::GameObject* ManagerObject();
  static void Register(const std::string& key, engine::Object* object);
  template <class T>
  [[nodiscard]] static T* CastManager(std::string_view key, engine::Object* object);

  engine::Ref<engine::GameObject> m_GameManager;
  static inline std::uint64_t managerTableVersion = 0;
};

template <class T>
T* Facade::CastManager(std::string_view key, engine::Object* object) {
  if (object == nullptr) return nullptr;
  T* manager = dynamic_cast<T*>(object);
  if (manager == nullptr)
    spdlog::error("manager {} is a {}, not a {}", key, object->TypeName(), QualifiedTypeName(typeid(T)));
  return manager;
}

template <class T>
T* Facade::AddManager(const std::string& key) {
  static_assert(std::is_base_of_v<engine::Component, T>);
  if (engine::Object* existing = GetManagerObject(key)) return CastManager<T>(key, existing);
  engine::GameObject* host = ManagerObject();
  if (host == nullptr) {
    spdlog::error("未找到对象：{}", kManagerObjectName);
    return nullptr;
  }
  T* manager = host->AddComponent<T>();
  Register(key, manager);
  return manager;
}

template <class T>
T* Facade::GetManager(std::string_view key) const {
  return CastManager<T>(key, GetManagerObject(key));
}

}  // namespace Corvane
