/*
 * Holds the host device's answers in one process-wide record, so they outlast an engine. The
 * Register calls fill two maps, and CallStaticBool and GetStaticObject look their answers up under
 * the same joined key.
 */
#include "platform/engine/Device.h"

namespace engine {
namespace {

struct State {
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  std::string copyBuffer;
  std::map<std::string, std::function<bool()>, std::less<>> bools;
  std::map<std::string, std::string, std::less<>> objects;
};

State& Host() {
  static State state;
  return state;
}

// Class "Build" and member "ready" give the key "Build.ready".
std::string Member(std::string_view className, std::string_view member) {
  std::string key(className);
  key.append(".").append(member);
  return key;
}

}  // namespace

ScreenOrientation Device::Orientation() noexcept { return Host().orientation; }
void Device::SetOrientation(ScreenOrientation orientation) noexcept { Host().orientation = orientation; }

// The reference is to the stored string itself, so later sets and Reset show through it.
const std::string& Device::SystemCopyBuffer() noexcept { return Host().copyBuffer; }
void Device::SetSystemCopyBuffer(std::string text) { Host().copyBuffer = std::move(text); }

Device::BoolCall Device::CallStaticBool(std::string_view className, std::string_view method) {
  const auto it = Host().bools.find(Member(className, method));
  // The text names only the class, also when just the method is unregistered.
  if (it == Host().bools.end()) return {std::nullopt, "ClassNotFoundException: " + std::string(className)};
  return {it->second(), {}};
}

std::optional<std::string> Device::GetStaticObject(std::string_view className, std::string_view field) {
  const auto it = Host().objects.find(Member(className, field));
  if (it == Host().objects.end()) return std::nullopt;
  return it->second;
}

void Device::RegisterStaticBool(std::string className, std::string method, std::function<bool()> answer) {
  // Registering the same pair again replaces the earlier answer.
  Host().bools[Member(className, method)] = std::move(answer);
}

void Device::RegisterStaticObject(std::string className, std::string field, std::string objectName) {
  Host().objects[Member(className, field)] = std::move(objectName);
}

void Device::Reset() { Host() = State{}; }

}  // namespace engine
