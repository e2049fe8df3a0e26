#include "app/ClientBoot.h"

#include <memory>
#include <string>

#include "framework/device/ShiPei.h"
#include "framework/facade/Facade.h"
#include "framework/facade/SceneName.h"
#include "framework/lifecycle/FrameRateMeter.h"
#include "framework/loading/AppView.h"
#include "framework/loading/StartLoadingPanel.h"
#include "framework/panels/ViewLayer.h"
#include "framework/resources/GameManager.h"
#include "framework/startup/Main.h"
#include "framework/startup/StartUpCommand.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace app {
namespace {

constexpr const char* kLoadingPanel = "UI/StartLoadingPanel";

// The headless client has no one to read the loading view's error: a failed step ends the loop.
class StopWhenTheBootFails : public engine::Behaviour {
 protected:
  void Update() override {
    const Corvane::GameManager* game = Corvane::GameManager::instance;
    if (game != nullptr && game->Failed()) engine::Application::Quit();
  }
};

void BuildBootScene() {
  engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
  engine::GameObject* uiRoot = ui::CreateUIObject("UIRoot");
  uiRoot->AddComponent<ui::Canvas>();
  engine::Object::DontDestroyOnLoad(uiRoot);
  for (const Corvane::ViewLayer layer : Corvane::kViewLayers)
    ui::CreateUIObject(std::string(Corvane::ViewLayerName(layer)) + "Canvas", uiRoot->GetTransform());
  engine::GameObject::Create(Corvane::StartUpCommand::kLoadingViewObjectName);
  engine::GameObject* frameWork = engine::GameObject::Create("FrameWork");
  frameWork->AddComponent<Corvane::FrameRateMeter>();
  frameWork->AddComponent<Corvane::ShiPei>();
  frameWork->AddComponent<StopWhenTheBootFails>();
  engine::Object::DontDestroyOnLoad(frameWork);
  // The entry component reads its configuration name when it is created: set it first.
  engine::GameObject* entry = engine::GameObject::Create("Main");
  entry->SetActive(false);
  entry->AddComponent<Corvane::Main>()->Config = kConfigName;
  entry->SetActive(true);
}

}  // namespace

const char* DefaultConfigText() noexcept {
  return "[Config]\n"
         "DebugMode=0\n"
         "UpdateMode=0\n"
         "LuaBundleMode=1\n"
         "TimerInterval=1\n"
         "GameFrameRate=30\n"
         "Corvane=Corvane\n"
         "WebUrl=http://127.0.0.1:10000/android/\n"
         "PackageList=lua\n";
}

void BootClient(const std::optional<std::string>& configText) {
  const std::string resource = std::string("Config/") + kConfigName;
  engine::Resources::Remove(resource);
  if (configText)
    engine::Resources::Add(resource, std::make_shared<engine::TextAsset>(kConfigName, *configText));
  ui::RegisterComponentTypes();
  engine::Resources::Add(kLoadingPanel, Corvane::StartLoadingPanelTemplate());
  // What the start scenes hold comes with the lobby and the match; the boot needs them loadable.
  namespace scene = Corvane::SceneName;
  for (const char* name : {scene::MainGame, scene::Court01, scene::Court02, scene::Court03})
    engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
  engine::SceneManager::RegisterScene(kBootSceneName, [](engine::Scene) { BuildBootScene(); });
  engine::SceneManager::LoadScene(kBootSceneName);
}

BootStatus CurrentBootStatus() {
  BootStatus status;
  if (engine::GameObject* loading =
          engine::GameObject::Find(Corvane::StartUpCommand::kLoadingViewObjectName)) {
    if (const auto* view = loading->GetComponent<Corvane::AppView>()) status.message = view->Message();
  }
  const Corvane::GameManager* game = Corvane::GameManager::instance;
  if (game != nullptr && game->init) {
    status.state = BootState::Started;
  } else if (game == nullptr || game->Failed()) {
    status.state = BootState::Failed;
  }
  return status;
}

}  // namespace app
