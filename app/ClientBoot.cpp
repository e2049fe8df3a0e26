/*
 * Fills the engine's registries for the client and loads a boot scene whose objects carry the
 * start-up on. BootClient registers types, resources and scenes, and loading the boot scene then
 * runs BuildBootScene, which creates the entry object last. The configuration travels by name: its
 * text is stored under "Config/" plus the same name that the entry component is given. Progress
 * comes back through the shared GameManager::instance, which both the behaviour that ends the loop
 * and CurrentBootStatus read.
 */
#include "app/ClientBoot.h"

#include <memory>
#include <string>

#include "devtools/DevtoolsBinding.h"
#include "devtools/DevtoolsTypes.h"
#include "framesync/bindings/FramesyncBinding.h"
#include "framesync/bindings/FramesyncTypes.h"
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
#include "lobby/bindings/LobbyBindings.h"
#include "match/BattleMainSystem.h"
#include "match/BattleScene.h"
#include "match/MatchScriptBinding.h"
#include "match/controls/ControlsBinding.h"
#include "match/controls/MatchScreen.h"
#include "match/MatchTypes.h"
#include "match/config/DefaultMatchConfig.h"
#include "match/framesync_ball/FootBallBinding.h"
#include "match/framesync_ball/FootBallTypes.h"
#include "match/views/ViewTemplates.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/physfix/scene/PhysSceneTypes.h"
#include "platform/postfx/PostProcessProfile.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "presentation/bindings/PresentationBinding.h"

namespace app {
namespace {

constexpr const char* kLoadingPanel = "UI/StartLoadingPanel";

// The headless client has no one to read the loading view's error: a failed step ends the loop.
class StopWhenTheBootFails : public engine::Behaviour {
 protected:
  // A null manager counts as nothing to report here, so the loop keeps running; CurrentBootStatus
  // reads the same null as a failure.
  void Update() override {
    const Corvane::GameManager* game = Corvane::GameManager::instance;
    if (game != nullptr && game->Failed()) engine::Application::Quit();
  }
};

void BuildBootScene() {
  engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
  engine::GameObject* uiRoot = ui::CreateUIObject("UIRoot");
  uiRoot->AddComponent<ui::Canvas>();
  // The layer canvases are created as children of this root, so keeping it across scene loads
  // keeps them too.
  engine::Object::DontDestroyOnLoad(uiRoot);
  for (const Corvane::ViewLayer layer : Corvane::kViewLayers)
    ui::CreateUIObject(std::string(Corvane::ViewLayerName(layer)) + "Canvas", uiRoot->GetTransform());
  engine::GameObject::Create(Corvane::StartUpCommand::kLoadingViewObjectName);
  engine::GameObject* frameWork = engine::GameObject::Create("FrameWork");
  frameWork->AddComponent<Corvane::FrameRateMeter>();
  frameWork->AddComponent<Corvane::ShiPei>();
  frameWork->AddComponent<StopWhenTheBootFails>();
  Match::HostMatchConnection(*frameWork, {{"local", {kRelayHost, kRelayPort}}});
  engine::Object::DontDestroyOnLoad(frameWork);
  // The entry component reads its configuration name when it is created: set it first.
  engine::GameObject* entry = engine::GameObject::Create("Main");
  entry->SetActive(false);
  auto* main = entry->AddComponent<Corvane::Main>();
  main->Config = kConfigName;
  // The binders are only collected here, so the list has to be complete before the object is
  // activated below.
  main->ScriptBindings.push_back(Presentation::BindPresentationScriptClasses);
  main->ScriptBindings.push_back(Lobby::BindLobbyScriptClasses);
  main->ScriptBindings.push_back(Match::BindMatchScriptClasses);
  main->ScriptBindings.push_back(Match::BindControlsScriptClasses);
  main->ScriptBindings.push_back(FrameSync::BindFramesyncScriptClasses);
  main->ScriptBindings.push_back(Match::BindFramesyncBallScriptClasses);
  main->ScriptBindings.push_back(DevTools::BindDevtoolsScriptClasses);
  entry->SetActive(true);
}

}  // namespace

// The text is a string literal: the pointer stays valid for the whole run and the caller frees
// nothing.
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
  // Templates and scenes name the frame-sync path's components.
  physfix::RegisterComponentTypes();
  FrameSync::RegisterComponentTypes();
  Match::RegisterFramesyncBallTypes();
  Match::RegisterMatchTypes();
  DevTools::RegisterComponentTypes();
  (void)Match::AddDefaultMatchConfig();
  (void)Match::AddDefaultViewTemplates();
  // Each profile is stored under its own name and built from that name alone; no effect is set on
  // it here.
  for (const char* profile :
       {Match::BattleMainSystem::kSelectRoleProfile, Match::BattleMainSystem::kMainCityProfile})
    engine::Resources::Add(profile, std::make_shared<postfx::PostProcessProfile>(profile));
  const std::string resource = std::string("Config/") + kConfigName;
  // Clearing the entry first means that booting with nullopt leaves no configuration text from an
  // earlier boot behind.
  engine::Resources::Remove(resource);
  if (configText)
    engine::Resources::Add(resource, std::make_shared<engine::TextAsset>(kConfigName, *configText));
  ui::RegisterComponentTypes();
  tween::RegisterComponentTypes();
  Lobby::RegisterLobbyComponentTypes();
  engine::Resources::Add(kLoadingPanel, Corvane::StartLoadingPanelTemplate());
  // What the lobby scene holds comes with the lobby; the boot needs it loadable.
  namespace scene = Corvane::SceneName;
  engine::SceneManager::RegisterScene(scene::MainGame, [](engine::Scene) {});
  // The builder captures nothing, so the court's name is not handed on to either of the calls in
  // it.
  for (const char* name : {scene::Court01, scene::Court02, scene::Court03})
    engine::SceneManager::RegisterScene(name, [](engine::Scene) {
      Match::BuildBattleScene();
      (void)Match::BuildMatchScreen();
    });
  engine::SceneManager::RegisterScene(kBootSceneName, [](engine::Scene) { BuildBootScene(); });
  // This comes last because the boot scene's builder relies on the types, template and
  // configuration registered above.
  engine::SceneManager::LoadScene(kBootSceneName);
}

// The state stays Running unless the manager says otherwise. The init flag is tested before
// Failed(), so a manager with init set reports Started whatever Failed() would return.
BootStatus CurrentBootStatus() {
  BootStatus status;
  // The message stays empty when the loading object or its view cannot be found.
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
