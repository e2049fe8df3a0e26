/*
 * Exercises opening and closing of UI panels, from the script call down to the objects in the
 * scene. The fixture builds the layer canvases and small script modules that write down each call,
 * and the tests compare that record with the scene and with the manager's own lists. Templates
 * come either from a bundle file written to a temporary directory or from the in-memory Resources,
 * and motions are followed by counting frames.
 */
#include "framework/panels/PanelManager.h"

#include <unistd.h>
#include <filesystem>

#include "framework/assets/AssetBundleManager.h"
#include "framework/config/AppConst.h"
#include "framework/tests/ScriptUiFixture.h"
#include "framework/ui/UIBase.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace Corvane {
namespace {

using engine::Vector3;

// A panel template: a rectangle root, with UIBase settings when `way` is given.
engine::PrefabNode Template(const std::string& name, std::optional<UIBronDir> way, float delay = 0.2f) {
  engine::PrefabNode root;
  root.name = name;
  root.transformType = "RectTransform";
  if (way) {
    engine::PrefabComponent base{"UIBase", {}};
    // Settings travel as text: the default delay becomes "0.200000" and the way its enum number.
    base.properties.Set("m_delay", std::to_string(delay));
    base.properties.Set("m_BronWay", std::to_string(static_cast<int>(*way)));
    root.components.push_back(std::move(base));
  }
  return root;
}

// The three layer canvases, the panel manager over them, and modules that note what reaches them.
class PanelManagerTest : public testing_support::ScriptUiFixture {
 protected:
  PanelManagerTest() {
    for (const char* canvas : {"BackgroundLayerCanvas", "NormalLayerCanvas", "PopupLayerCanvas"})
      ui::CreateUIObject(canvas, root->GetTransform());
    AppConst::bundlePath() = bundles.string();
    AppFacade::Instance().AddManager<AssetBundleManager>(ManagerName::AssetBundle);
    panels = AppFacade::Instance().AddManager<PanelManager>(ManagerName::Panel);
    // seen() empties the list as it returns it, so each expectation covers only what was noted
    // since the previous call. The module tables carry the names the manager looks up: the
    // object's name for Awake, and the panel's bare name plus "Ctrl" for Close.
    EXPECT_EQ(Run(R"(
      got = {}
      function note(s) got[#got + 1] = s end
      function seen() local s = table.concat(got, ',') got = {} return s end
      function DataManager.AddUI(name, state) note('AddUI ' .. name .. ' ' .. tostring(state)) end
      for _, m in ipairs({'UILoginPanel', 'UIShop', 'UISlidePanel'}) do
        _G[m] = {Awake = function(go) note('awake ' .. go.name) end}
      end
      UISettingPanel = {SetSettingActive = function() note('settings') end}
      UIShopCtrl = {Close = function() note('close UIShop') end}
      UILoginCtrl = {Close = function() note('close UILogin') end}
      pm = LuaHelper.GetPanelManager())"),
              "");
  }
  // Few tests write bundles, but remove_all does nothing on a missing path. UISlidePanel is shared
  // by several tests and is taken out here; tests that add other templates remove those
  // themselves.
  ~PanelManagerTest() override {
    std::filesystem::remove_all(bundles);
    engine::Resources::Remove("UI/UISlidePanel");
  }
  // Replaces the template, so the asset cache is dropped first.
  engine::GameObject* Open(const std::string& name, std::optional<UIBronDir> way) {
    AssetBundleManager::Instance->RemoveCache();
    engine::Resources::Add("UI/" + name + "Panel",
                           std::make_shared<engine::Prefab>(name + "Panel", Template(name + "Panel", way)));
    // With no parent given, the manager adds "Panel" to the name itself, which is why the template
    // is stored under the longer name while the bare one is passed.
    return panels->CreatePanel(name, nullptr, "UI", ViewLayer::PopupLayer, LoadMode::Resources, {});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path bundles =
      std::filesystem::temp_directory_path() / ("corvane-panels-" + std::to_string(::getpid()));
  PanelManager* panels = nullptr;
};

TEST_F(PanelManagerTest, LayeredPanelFromABundleRunsItsModuleThenTheCreatorsFunction) {
  std::filesystem::create_directories(bundles / "ui");
  ASSERT_TRUE(engine::AssetBundleWriter()
                  .AddPrefab("uiloginpanel", Template("UILoginPanel", std::nullopt))
                  .WriteFile(bundles / "ui" / "uiloginpanel.assetbundle"));
  // Layer 1 is the normal canvas, and load mode 0 reads the bundle, the only place this template
  // exists. The parentheses let the tests append ".name" or " == nil" to the call.
  const char* create =
      "return (pm:CreatePanel('UILogin', nil, 'UI', 1, 0, function(go) note('made ' .. go.name) end))";
  EXPECT_EQ(Run(std::string(create) + ".name"), "UILoginPanel");
  // The module's Awake runs before the creator's function, so that function meets a panel its
  // module has already seen.
  EXPECT_EQ(Run("return seen()"), "awake UILoginPanel,made UILoginPanel");
  engine::GameObject* panel = engine::GameObject::Find("UILoginPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTransform()->Parent()->GetGameObject()->GetName(), "NormalLayerCanvas");
  EXPECT_EQ(panel->GetLayer(), PanelManager::kUiLayer);
  EXPECT_EQ(panels->m_AllUI.size(), 1u);

  // A second open of the same panel, and templates that are not there, create nothing.
  EXPECT_EQ(Run(std::string(create) + " == nil"), "true");
  EXPECT_EQ(Run("return pm:CreatePanel('UIGone', nil, 'UI', 1, 0, nil) == nil"), "true");
  EXPECT_EQ(Run("return pm:CreatePanel('UIQuit', nil, 'UI', 1, 1, nil) == nil"), "true");
  EXPECT_EQ(Run("return seen()"), "");
  // The second open of UILogin adds no second entry. UIGone is listed although its bundle load
  // failed, whereas UIQuit, which failed through Resources, is not. The flags are false because
  // nothing has called SetPanelState.
  const std::vector<std::pair<std::string, bool>> names = {{"UILogin", false}, {"UIGone", false}};
  EXPECT_EQ(panels->uiLayerDic, names);
}

// Given a parent, the manager uses "UIShop" unchanged for the asset, the object and the module;
// with the suffix added it would find neither the template nor the Awake.
TEST_F(PanelManagerTest, ExplicitParentKeepsTheBareNameAndModule) {
  engine::Resources::Add("Shop/UIShop",
                         std::make_shared<engine::Prefab>("UIShop", Template("UIShop", std::nullopt)));
  SetGlobal("holder", ui::CreateUIObject("Holder", root->GetTransform())->GetTransform());
  EXPECT_EQ(Run("return pm:CreatePanel('UIShop', holder, 'Shop', 2, 1, nil).name"), "UIShop");
  EXPECT_EQ(Run("return seen()"), "awake UIShop");
  engine::Resources::Remove("Shop/UIShop");
}

TEST_F(PanelManagerTest, EntryAndExitMotionsByWay) {
  struct Case {
    UIBronDir way;
    Vector3 away;  // where a slide starts and ends; scale for CenterToBig
  };
  const std::vector<Case> cases = {
      {UIBronDir::FromLeft, {-3000, 0, 0}}, {UIBronDir::FromRight, {3000, 0, 0}},
      {UIBronDir::FromUp, {0, 3000, 0}},    {UIBronDir::FromDown, {0, -3000, 0}},
      {UIBronDir::CenterToBig, {0, 0, 0}},
  };
  // Every round reuses the same panel name, so the previous panel must be gone before the next one
  // opens; the last check of the loop makes sure of that.
  for (const Case& c : cases) {
    const bool scales = c.way == UIBronDir::CenterToBig;
    engine::GameObject* panel = Open("UISlide", c.way);
    ASSERT_NE(panel, nullptr);
    engine::Transform* t = panel->GetTransform();
    // Slides are judged by position and CenterToBig by scale, so one set of checks serves both.
    const auto at = [&] { return scales ? t->LocalScale() : t->LocalPosition(); };
    const Vector3 rest = scales ? Vector3::One() : Vector3::Zero();
    EXPECT_EQ(at(), c.away) << static_cast<int>(c.way);
    // Five frames fall inside the 0.2 s motion, where the panel is at neither end; after eleven it
    // must be exactly at rest, not merely near it.
    Frames(5);
    EXPECT_NE(at(), c.away);
    EXPECT_NE(at(), rest);
    Frames(6);
    EXPECT_EQ(at(), rest) << static_cast<int>(c.way);

    Run("pm:ClosePanel('UISlide', 2, function(go) note('closed ' .. go.name) end)");
    Frames(5);
    // The awake note is left over from Open. The close function has not run yet, because it waits
    // for the exit motion to finish.
    EXPECT_EQ(Run("return seen()"), "awake UISlidePanel");  // still leaving
    Frames(6);
    EXPECT_EQ(Run("return seen()"), "closed UISlidePanel") << static_cast<int>(c.way);
    // The close function still receives the panel; the object itself is gone only after a further
    // frame.
    Frame();
    EXPECT_EQ(engine::GameObject::Find("UISlidePanel"), nullptr);
  }
}

TEST_F(PanelManagerTest, ClosingMidEntryLeavesFromWhereThePanelIs) {
  engine::Transform* slide = Open("UISlide", UIBronDir::FromLeft)->GetTransform();
  Frames(5);
  // The entry runs from -3000 up to 0, so a smaller x on the next frame proves that the panel has
  // turned around.
  const float x = slide->LocalPosition().x;
  ASSERT_GT(x, -3000.0f);
  ASSERT_LT(x, 0.0f);
  panels->ClosePanel("UISlide", ViewLayer::PopupLayer, {});
  Frame();
  EXPECT_LT(slide->LocalPosition().x, x);  // heading back out, never reaching its rest first
  Frames(12);
  EXPECT_EQ(engine::GameObject::Find("UISlidePanel"), nullptr);

  engine::Transform* grow = Open("UISlide", UIBronDir::CenterToBig)->GetTransform();
  Frames(3);
  // No frame passes between the close and the check, so the jump to full scale happens inside
  // ClosePanel.
  panels->ClosePanel("UISlide", ViewLayer::PopupLayer, {});
  EXPECT_EQ(grow->LocalScale(), Vector3::One());  // full size before it shrinks
}

TEST_F(PanelManagerTest, ClosingWithoutSettingsOrOfAnUnknownPanel) {
  Open("UISlide", std::nullopt);
  // Only the first close may leave a note. An unknown name, or the right name on the wrong layer
  // (1 instead of 2), never reaches its function.
  Run("seen() pm:ClosePanel('UISlide', 2, function(go) note('closed ' .. go.name) end)"
      "pm:ClosePanel('UINone', 2, function() note('never') end)"
      "pm:ClosePanel('UISlide', 1, function() note('wrong layer') end)");
  Frame();
  EXPECT_EQ(Run("return seen()"), "closed UISlidePanel");
  // Without UIBase settings the close function runs but the panel stays in the scene; with
  // settings whose way is None, as below, it is removed by the next frame.
  EXPECT_NE(engine::GameObject::Find("UISlidePanel"), nullptr);

  Open("UINow", UIBronDir::None);
  panels->ClosePanel("UINow", ViewLayer::PopupLayer, {});
  Frame();
  EXPECT_EQ(engine::GameObject::Find("UINowPanel"), nullptr);
  engine::Resources::Remove("UI/UINowPanel");
}

TEST_F(PanelManagerTest, OpenFlagsAndCloseAll) {
  for (const char* name : {"UILogin", "UISetting", "UIShop", "UIBG"}) Open(name, std::nullopt);
  Run("seen()");
  panels->SetPanelState("UILogin", true);
  panels->SetPanelState("UIShop", true);
  panels->SetPanelState("UIBG", true);  // never recorded, so ignored
  EXPECT_EQ(Run("return seen()"), "AddUI UILogin true,AddUI UIShop true");
  panels->CloseAllUI();
  // Panels are handled in the order they were opened. UILogin and UIShop are closed through their
  // Ctrl modules and then have their flags cleared, while UISetting gets SetSettingActive instead,
  // although its flag was never set.
  EXPECT_EQ(Run("return seen()"),
            "close UILogin,AddUI UILogin false,settings,close UIShop,AddUI UIShop false");
  for (const char* name : {"UILogin", "UISetting", "UIShop", "UIBG"})
    engine::Resources::Remove("UI/" + std::string(name) + "Panel");
}

}  // namespace
}  // namespace Corvane
