/*
 * Checks three UI components in a running scene: one that clears and keeps the UI root, one that
 * serves keyed text properties, and one that attaches to a button's pointer events. Objects are
 * built by hand or from a prefab description, a frame is run so that the components can do their
 * work, and the result is read from the scene, the log or a Lua script. Fields that a component
 * reads when it wakes must be set before its object becomes active.
 */
#include "framework/panels/PanelTypes.h"
#include "framework/tests/ScriptUiFixture.h"
#include "framework/ui/ButtonSound.h"
#include "framework/ui/UIFrameWork.h"
#include "framework/ui/UIProperty.h"
#include "platform/engine/Asset.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventTrigger.h"

namespace Corvane {
namespace {

using UiComponentsTest = testing_support::ScriptUiFixture;

TEST_F(UiComponentsTest, UIFrameWorkClearsItsRootsActiveObjectsAndOutlivesSceneLoads) {
  engine::GameObject* uiRoot = ui::CreateUIObject("UIRoot", root);
  // Objects that are expected to be destroyed are held by Ref, which tests false once its object
  // is gone; a plain pointer could not be asked.
  const engine::Ref<engine::GameObject> open = ui::CreateUIObject("Open", uiRoot->GetTransform());
  const engine::Ref<engine::GameObject> openChild = ui::CreateUIObject("OpenChild", open->GetTransform());
  engine::GameObject* hidden = ui::CreateUIObject("Hidden", uiRoot->GetTransform());
  ui::CreateUIObject("HiddenChild", hidden->GetTransform());
  hidden->SetActive(false);
  auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();

  engine::GameObject* go = engine::GameObject::Create("UIFrameWork");
  go->SetActive(false);  // the editor fields are set before it wakes, as a template's would be
  auto* frameWork = go->AddComponent<UIFrameWork>();
  frameWork->m_Canvas = uiRoot->GetTransform();
  frameWork->m_Main = camera;
  frameWork->IsEnable = true;
  go->SetActive(true);
  Frame();
  EXPECT_EQ(UIFrameWork::Instance, frameWork);
  EXPECT_FALSE(open);
  EXPECT_FALSE(openChild);
  // Only Hidden is left under the root. Its own child counts as kept too, since clearing does not
  // reach into an inactive object.
  ASSERT_EQ(uiRoot->GetTransform()->ChildCount(), 1);
  EXPECT_EQ(hidden->GetTransform()->ChildCount(), 1);  // inactive objects stay
  EXPECT_EQ(go->GetScene().Name(), engine::SceneSystem::kPersistentSceneName);
  // The camera is not a child of the framework's object, so it has to be moved to the persistent
  // scene separately.
  EXPECT_EQ(camera->GetGameObject()->GetScene().Name(), engine::SceneSystem::kPersistentSceneName);

  SetGlobal("camera", camera);
  EXPECT_EQ(Run("UIFrameWork.Instance:SetGUICameraProjection(true) return UIFrameWork.Instance.m_Main == camera "
                "and camera.orthographic"),
            "true");
  // Without a camera the call logs the component and object names and returns.
  frameWork->m_Main = nullptr;
  frameWork->SetGUICameraProjection(false);
  EXPECT_TRUE(Logged("UIFrameWork on UIFrameWork: no UI camera to switch"));
  engine::Object::Destroy(go);
  Frame();
  EXPECT_EQ(UIFrameWork::Instance, nullptr);
}

TEST_F(UiComponentsTest, UIPropertyKeysFromTheTemplateWithClearKeyErrors) {
  // The prefab names its component by text, so the type must be registered before Instantiate can
  // create it.
  RegisterPanelComponentTypes();
  engine::PrefabNode node;
  node.name = "Item";
  node.components = {{"UIProperty",
                      {{"propertys.0.key", "title"},
                       {"propertys.0.property", "Shop"},
                       {"propertys.1.key", "title"},
                       {"propertys.1.property", "Again"},
                       {"propertys.2.key", "icon"},
                       {"propertys.2.property", "coin"}}}};
  engine::GameObject* item = engine::Prefab("Item", node).Instantiate();
  SetGlobal("p", item->GetComponent<UIProperty>());
  EXPECT_TRUE(Logged("UIProperty on Item: the key \"title\" is listed twice; the first is kept"));

  struct Case {
    const char* code;
    const char* expected;
  };
  // The cases run in order on one object, so changes carry over. The list keeps all three template
  // entries while look-up skips the duplicate: Lua index 2 gives "Again", yet Get('title') gives
  // "Shop". Set accepts a new key, Add refuses an existing one, and the last case shows that the
  // refused Add left "coin" in place.
  const std::vector<Case> cases = {
      {"return p:Get('title') .. ' ' .. p:Get('icon')", "Shop coin"},  // keys after a duplicate are kept
      {"return #p.propertys .. ' ' .. p.propertys[2].property", "3 Again"},
      {"p:Set('title', 'Store') p:Set('price', '5') return p:Get('title') .. p:Get('price')", "Store5"},
      {"p:Add('badge', 'new') return p:Get('badge')", "new"},
      {"local v = p:Get('missing') return v",
       "error: chunk:1: UIProperty:Get: The given key 'missing' was not present in the dictionary."},
      {"p:Add('icon', 'gem')",
       "error: chunk:1: UIProperty:Add: An item with the same key has already been added. Key: icon"},
      {"return p:Get('icon')", "coin"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  EXPECT_TRUE(Logged("UIProperty on Item: no property \"missing\""));
}

TEST_F(UiComponentsTest, ButtonSoundHooksPointerDownOnItsButtonsTrigger) {
  auto* button = Control<ui::Button>("Buy", root, {0, 0});
  // This trigger is there before ButtonSound, which must reuse it. The Sell button has none and
  // gets one created.
  auto* existing = button->GetGameObject()->AddComponent<ui::EventTrigger>();
  button->GetGameObject()->AddComponent<ButtonSound>();
  auto* bare = ui::CreateUIObject("Bare", root)->AddComponent<ButtonSound>();
  auto* fresh = Control<ui::Button>("Sell", root, {300, 0});
  fresh->GetGameObject()->AddComponent<ButtonSound>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The hooks are checked after a frame has run, not straight after AddComponent.
  Frame();

  ASSERT_EQ(existing->triggers.size(), 1u);
  EXPECT_EQ(existing->triggers[0].eventID, ui::EventTriggerType::PointerDown);
  ASSERT_NE(fresh->GetGameObject()->GetComponent<ui::EventTrigger>(), nullptr);
  EXPECT_EQ(fresh->GetGameObject()->GetComponent<ui::EventTrigger>()->triggers.size(), 1u);
  EXPECT_FALSE(bare->button);
  EXPECT_TRUE(Logged("ButtonSound on Bare: no button"));
  // This point lies on the Buy button, whose offset is zero.
  Tap({960, 540});  // the hook does not stand in the click's way
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Corvane
