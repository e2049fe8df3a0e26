#include "sim/setup/ComponentSetup.h"

#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/PhysicsStepSystem.h"

#include "sim/io/Input.h"
#include "sim/io/RuntimePlayer.h"

namespace Sim {

void RegisterComponents(simfw::ComponentRegistry& registry) {
  registry.Register<simfw::SimTransform>("SimTransform");
  simfw::RegisterPhysicsComponents(registry);
  ForEachSchemaEntry(kSchemaComponents, [&](const auto& component) {
    using T = typename std::remove_cvref_t<decltype(component)>::Type;
    registry.Register<T>(component.name, {.capacity = 0, .singleton = component.singleton});
  });
}

simfw::FrameConfig MatchFrameConfig() noexcept {
  simfw::FrameConfig config;
  config.inputRecordBytes = sizeof(Input);
  config.playerDataRecordBytes = sizeof(RuntimePlayer);
  return config;
}

}  // namespace Sim
