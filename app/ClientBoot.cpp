#include "app/ClientBoot.h"

#include <memory>

#include "framework/facade/Facade.h"
#include "framework/startup/Main.h"
#include "framework/startup/StartUpCommand.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace app {

const char* DefaultConfigText() noexcept {
  return "[Config]\n"
         "DebugMode=0\n"
         "UpdateMode=1\n"
         "LuaBundleMode=1\n"
         "TimerInterval=1\n"
         "GameFrameRate=30\n"
         "Corvane=Corvane\n"
         "WebUrl=http://127.0.0.1:10000/android/\n"
         "PackageList=lua\n";
}

void BootClient(const std::optional<std::string>& configText) {
  const std::string resource = std::string("Config/") + kConfigName;
  engine::Resources::Add(resource, std::make_shared<engine::TextAsset>(kConfigName, configText.value_or(DefaultConfigText())));
  engine::SceneManager::RegisterScene(kBootSceneName, [](engine::Scene) {
    engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
    engine::GameObject::Create(Corvane::StartUpCommand::kLoadingViewObjectName);
    // The entry component reads its configuration name when it is created: set it first.
    engine::GameObject* entry = engine::GameObject::Create("Main");
    entry->SetActive(false);
    entry->AddComponent<Corvane::Main>()->Config = kConfigName;
    entry->SetActive(true);
  });
  engine::SceneManager::LoadScene(kBootSceneName);
}

}  // namespace app
