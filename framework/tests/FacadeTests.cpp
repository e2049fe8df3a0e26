/*
 * Checks how the facade starts the client, and how managers, views and singletons come and go with
 * the engine objects that carry them. Start-up is driven by a configuration text held in memory,
 * and its effect is read from the static settings and from the components on the manager object.
 * Several tests go through the one AppFacade of the process and others through a local one, but
 * both find the manager object by name, so it has to be created first. The last tests destroy
 * components behind the back of their owners to see that no stale pointer is handed out.
 */
#include <string>
#include <typeindex>

#include <gtest/gtest.h>

#include "framework/config/AppConst.h"
#include "framework/config/INIConfig.h"
#include "framework/core/SingletonMono.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/Controller.h"
#include "framework/facade/ManagerName.h"
#include "framework/facade/Message.h"
#include "framework/startup/Main.h"
#include "framework/startup/Managers.h"
#include "framework/startup/StartUpCommand.h"
#include "net/NotiConst.h"
#include "net/RoomNetWorkSocket.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace Corvane {
namespace {

using engine::GameObject;

class FacadeTest : public ::testing::Test {
 protected:
  // The configuration is a process-wide object, so it is closed here to keep one test's settings
  // from the next.
  void TearDown() override { INIConfig::Instance().CloseINI(); }
  // The resource path matches the one start-up builds from its argument: "Game" leads to
  // Config/Game.
  static void AddIni(const std::string& text) {
    engine::Resources::Add("Config/Game", std::make_shared<engine::TextAsset>("Game", text));
  }
  engine::Engine engine;
};

TEST_F(FacadeTest, StartUpReadsTheConfigurationAndAddsTheManagersInOrder) {
  // Both objects must exist before StartUp: the managers are put on the first and the AppView on
  // the second.
  GameObject* host = GameObject::Create(Facade::kManagerObjectName);
  GameObject* loading = GameObject::Create(StartUpCommand::kLoadingViewObjectName);
  AddIni("[Config]\nGameFrameRate=45\n");
  AppFacade facade;
  facade.StartUp("Game");

  EXPECT_EQ(AppConst::GameFrameRate, 45);
  // The order is part of the contract, since a manager can reach only those added before it.
  // Transform comes first because the object has it from its creation.
  const std::vector<std::type_index> expected = {
      typeid(engine::Transform), typeid(LuaManager),     typeid(ThreadManager),        typeid(LoadSceneManager),
      typeid(InputManager),      typeid(AnimationManager), typeid(AssetBundleManager), typeid(PanelManager),
      typeid(SoundManager),      typeid(NetWorkHttpManager), typeid(DataManager),      typeid(OnApplicationManager),
      typeid(SkeletonAnimManager), typeid(UCharacterManager), typeid(InvokeManager),    typeid(GameManager)};
  std::vector<std::type_index> added;
  for (const auto& owned : host->Components()) {
    // typeid on a reference to a polymorphic object gives the type of the actual component, not of
    // its base class.
    const engine::Component& component = *owned;
    added.emplace_back(typeid(component));
  }
  EXPECT_EQ(added, expected);
  EXPECT_NE(loading->GetComponent<AppView>(), nullptr);

  EXPECT_EQ(facade.GetManager<LuaManager>(ManagerName::Lua), host->GetComponent<LuaManager>());
  EXPECT_EQ(facade.GetManager<SkeletonAnimManager>("SkeletonAnimManager"), host->GetComponent<SkeletonAnimManager>());
  EXPECT_EQ(facade.GetManager<GameManager>(ManagerName::Game), host->GetComponent<GameManager>());
  EXPECT_EQ(UCharacterManager::Instance(), host->GetComponent<UCharacterManager>());
  EXPECT_EQ(facade.GetManager<Manager>(ManagerName::Timer), nullptr);  // reachable by key, never added
  // The manager object has been moved to the persistent scene, apart from the scenes that get
  // loaded and left.
  EXPECT_EQ(host->GetScene().Name(), engine::SceneSystem::kPersistentSceneName);

  // A failed connect reaches the scripts from now on.
  ASSERT_TRUE(LuaManager::lua->DoString("fails = 0 RoomMessageMgr = { LogingFail = function() fails = fails + 1 end }").ok);
  // The address cannot be parsed, so the connect fails without any network or frame, and the
  // script's count is already 1 on the next line.
  RoomNetWorkSocket::Instance()->Connect("not-an-address", 1, nullptr);
  EXPECT_EQ(LuaManager::lua->DoString("return fails").values.at(0).ToText(), "1");

  // Both commands are gone: a second start-up reads nothing and adds nothing.
  EXPECT_FALSE(facade.HasCommand(std::string(NotiConst::START_UP)));
  EXPECT_FALSE(facade.HasCommand(std::string(NotiConst::CONFIG_SETTING)));
  // The new text has another frame rate, so a second read would show up as 10 instead of 45.
  AddIni("[Config]\nGameFrameRate=10\n");
  facade.StartUp("Game");
  EXPECT_EQ(AppConst::GameFrameRate, 45);
  EXPECT_EQ(host->Components().size(), expected.size());
}

TEST_F(FacadeTest, WithoutTheManagerObjectStartUpStopsAtTheFirstManager) {
  GameObject* loading = GameObject::Create(StartUpCommand::kLoadingViewObjectName);
  AppFacade facade;
  facade.StartUp("Missing");
  // The path is recorded although nothing is found there, and the frame rate stays at its default
  // of 30.
  EXPECT_EQ(INIConfig::Instance().ConfigPath(), "Config/Missing");
  EXPECT_EQ(AppConst::GameFrameRate, 30);
  EXPECT_EQ(facade.GetManager<LuaManager>(ManagerName::Lua), nullptr);
  // Start-up stopped before the step that gives the loading object its AppView.
  EXPECT_EQ(loading->GetComponent<AppView>(), nullptr);
}

TEST_F(FacadeTest, MainStartsTheClientWithItsConfigName) {
  GameObject* host = GameObject::Create(Facade::kManagerObjectName);
  AddIni("[Config]\nCorvane=Booted\n");
  GameObject* boot = GameObject::Create("Main");
  // Main starts when its object becomes active, so the object is kept inactive until Config has
  // been set.
  boot->SetActive(false);
  boot->AddComponent<Main>()->Config = "Game";
  // The test changes a process-wide name, so it is kept here and put back at the end.
  const std::string oldName = AppConst::AppName;
  (void)AppFacade::Instance();  // the process facade exists before Main asks for it, as it would in the boot scene
  AppFacade localCommands;  // registers the start-up commands again for this test
  boot->SetActive(true);
  EXPECT_EQ(AppConst::AppName, "Booted");
  EXPECT_NE(host->GetComponent<GameManager>(), nullptr);
  AppConst::AppName = oldName;
}

// Records, while it is being added, which managers it can already reach.
template <int N>
struct Probe : Manager {
  // The flags are static, so each probe type has its own pair, and they can be read after
  // AddManager has returned.
  static inline bool sawFirst = false;
  static inline bool sawSecond = false;
  void Awake() override {
    // The `template` keyword is needed because the facade's type depends on N here; without it the
    // < would be read as a comparison.
    sawFirst = this->GetFacade().template GetManager<Probe<1>>("probe.1") != nullptr;
    sawSecond = this->GetFacade().template GetManager<Probe<2>>("probe.2") != nullptr;
  }
};

TEST_F(FacadeTest, AddManagerKeepsTheFirstAndCreationSeesOnlyEarlierManagers) {
  GameObject* host = GameObject::Create(Facade::kManagerObjectName);
  AppFacade& facade = AppFacade::Instance();
  Probe<1>* first = facade.AddManager<Probe<1>>("probe.1");
  EXPECT_FALSE(Probe<1>::sawFirst);  // not yet registered while it is created
  Probe<2>* second = facade.AddManager<Probe<2>>("probe.2");
  EXPECT_TRUE(Probe<2>::sawFirst);
  EXPECT_FALSE(Probe<2>::sawSecond);

  // Adding the same type under the same key again returns the existing manager and creates no
  // second component.
  EXPECT_EQ(facade.AddManager<Probe<1>>("probe.1"), first);
  EXPECT_EQ(host->GetComponents<Probe<1>>().size(), 1U);
  EXPECT_EQ(facade.AddManager<Probe<2>>("probe.1"), nullptr);  // another type under the key: refused
  EXPECT_EQ(facade.GetManager<Probe<2>>("probe.1"), nullptr);
  // Still one: the refused call above left no stray component on the object.
  EXPECT_EQ(host->GetComponents<Probe<2>>().size(), 1U);

  // This overload registers an object that already exists and creates nothing.
  facade.AddManager("probe.object", second);
  facade.AddManager("probe.object", first);  // taken: ignored
  EXPECT_EQ(facade.GetManagerObject("probe.object"), second);

  // Removing a manager both frees its key and destroys its component.
  facade.RemoveManager("probe.1");
  EXPECT_EQ(facade.GetManagerObject("probe.1"), nullptr);
  EXPECT_TRUE(host->GetComponents<Probe<1>>().empty());
}

// Adds nothing to Base; it only gives the test a component whose manager getters can be called.
struct Client : Base {};

TEST_F(FacadeTest, BaseFetchesAManagerAgainOnceTheCachedOneIsDestroyed) {
  GameObject::Create(Facade::kManagerObjectName);
  Client* client = GameObject::Create("client")->AddComponent<Client>();
  AppFacade& facade = AppFacade::Instance();
  EXPECT_EQ(client->GetDataMgr(), nullptr);  // not registered: nothing cached

  DataManager* first = facade.AddManager<DataManager>(ManagerName::Data);
  EXPECT_EQ(client->GetDataMgr(), first);
  // Destroyed directly and not through the facade, so both the facade and the client's cache are
  // left to notice that the manager is gone.
  engine::Object::Destroy(first);
  EXPECT_EQ(client->GetDataMgr(), nullptr);

  DataManager* second = facade.AddManager<DataManager>(ManagerName::Data);  // a destroyed manager frees its key
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(client->GetDataMgr(), second);
  facade.RemoveManager(ManagerName::Data);
  EXPECT_EQ(client->GetDataMgr(), nullptr);
  EXPECT_EQ(&client->GetFacade(), &AppFacade::Instance());
}

struct Listener : View {
  int heard = 0;
  void OnMessage(const IMessage&) override { ++heard; }
};

TEST_F(FacadeTest, ADestroyedViewHearsNothing) {
  Listener* listener = GameObject::Create("view")->AddComponent<Listener>();
  AppFacade& facade = AppFacade::Instance();
  facade.RegisterMessage(listener, {"Facade.ping"});
  // An empty list neither adds a message nor removes the earlier one: the ping below is heard
  // exactly once.
  facade.RegisterMessage(listener, {});
  facade.SendMessageCommand("Facade.ping");
  EXPECT_EQ(listener->heard, 1);
  // The pointer is converted while the view is alive. After the destroy it serves only as a key to
  // look up and is not followed.
  IView* key = listener;
  engine::Object::Destroy(listener->GetGameObject());
  EXPECT_EQ(Controller::Instance().ViewNames(key), std::nullopt);
  facade.SendMessageCommand("Facade.ping");  // reaches no freed view
}

// Counts the hooks in static members, because the counts have to outlive the instances they
// describe.
struct Tracker : SingletonMono<Tracker> {
  static inline int awakes = 0;
  static inline int starts = 0;
  static inline int updates = 0;
  static inline int destroys = 0;
  void OnAwake() override { ++awakes; }
  void OnStart() override { ++starts; }
  void OnUpdate() override { ++updates; }
  void BeforeDestroy() override { ++destroys; }
};

TEST(SingletonMono, MadeOnFirstUseAndAgainAfterItsObjectIsDestroyed) {
  Tracker::awakes = Tracker::starts = Tracker::updates = Tracker::destroys = 0;  // earlier runs counted too
  engine::Engine engine;
  Tracker* first = Tracker::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject()->GetName(), "Tracker");
  EXPECT_EQ(first->GetGameObject()->GetScene().Name(), engine::SceneSystem::kPersistentSceneName);
  EXPECT_EQ(Tracker::Instance(), first);
  engine.Step(0.02F);
  engine.Step(0.02F);
  // Start runs once before the first update, and the two steps give two updates.
  EXPECT_EQ(Tracker::starts, 1);
  EXPECT_EQ(Tracker::updates, 2);

  Tracker* placed = GameObject::Create("placed")->AddComponent<Tracker>();
  EXPECT_NE(Tracker::Instance(), placed);  // only Instance() makes the instance

  engine::Object::Destroy(first->GetGameObject());
  // Only the instance was destroyed; the hand-placed tracker lives on.
  EXPECT_EQ(Tracker::destroys, 1);
  Tracker* second = Tracker::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetGameObject(), placed->GetGameObject());
  // Three awakes: the first instance, the hand-placed component and the second instance.
  EXPECT_EQ(Tracker::awakes, 3);
}

}  // namespace
}  // namespace Corvane
