/*
 * Drives the start loading screen through the facade's messages and reads back what its texts and
 * fill bar show. The fixture builds the surroundings first and the view last; Send then posts a
 * named message, and Child and Fill look up the panel's parts for the checks. Messages act on the
 * panel at once, while scene loading needs the test to step the engine. The size texts are checked
 * without an engine, and StartGameLoadingCtrl with an engine of its own.
 */
#include "framework/loading/AppView.h"

#include <gtest/gtest.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/loading/StartGameLoadingCtrl.h"
#include "framework/loading/StartLoadingPanel.h"
#include "framework/startup/Managers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiTypes.h"

namespace Corvane {
namespace {

class AppViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::RegisterComponentTypes();
    engine::Resources::Add("UI/StartLoadingPanel", StartLoadingPanelTemplate());
    engine::SceneManager::RegisterScene("MainGame", [](engine::Scene) {}, 3);
    engine::SceneManager::RegisterScene("Court01_CD", [](engine::Scene) {}, 1);
    engine::Object::DontDestroyOnLoad(engine::GameObject::Create(Facade::kManagerObjectName));
    // The panel hangs under this canvas and is looked up again after the scenes have changed, so
    // the canvas has to survive their loading.
    engine::Object::DontDestroyOnLoad(engine::GameObject::Create("NormalLayerCanvas"));
    auto& facade = AppFacade::Instance();
    facade.AddManager<LuaManager>(ManagerName::Lua);
    facade.AddManager<LoadSceneManager>(ManagerName::Scene);
    facade.AddManager<AssetBundleManager>(ManagerName::AssetBundle);
    facade.AddManager<DataManager>(ManagerName::Data);
    // The view comes last, so that the template, the canvas and the managers already exist when
    // its component is added.
    view = engine::GameObject::Create("GlobalGenerator")->AddComponent<AppView>();
  }
  // The engine member is still alive here, because members are destroyed only after TearDown.
  void TearDown() override { engine::Resources::Remove("UI/StartLoadingPanel"); }
  void Send(const char* name, std::any body) { AppFacade::Instance().SendMessageCommand(name, std::move(body)); }
  // The path is relative to the panel and must name an existing child with a Text, as no step of
  // the lookup is checked.
  ui::Text* Child(const char* path) const {
    return view->LoadingFrame()->GetTransform()->Find(path)->GetGameObject()->GetComponent<ui::Text>();
  }
  float Fill() const {
    return view->LoadingFrame()->GetTransform()->Find("Img_Schedule")->GetGameObject()->GetComponent<ui::Image>()->FillAmount();
  }
  // The speed is 0.0 in each body, so the 1.00Kb/s expected on the panel cannot come from this
  // field.
  static ProgressBody Progress(double curr, double total, UpdateState state) {
    return {{"message", std::string("资源更新")}, {"currSize", curr}, {"totalSize", total},
            {"State", static_cast<double>(static_cast<int>(state))}, {"speed", 0.0}};
  }

  engine::Engine engine;
  AppView* view = nullptr;
};

TEST(AppView, SizeTexts) {
  EXPECT_EQ(AppView::TransferSizeReplace(2 * 1024, "Mb", "Kb"), "2.00Kb");
  EXPECT_EQ(AppView::TransferSizeReplace(3 * 1024 * 1024, "Mb", "Kb"), "3.00Mb");
  // Exactly 1024 * 1024 bytes still read in the small unit, 1048576 / 1024 = 1024.00, while three
  // times as much reads as 3.00Mb.
  EXPECT_EQ(AppView::TransferSizeReplace(1024 * 1024, "Mb", "Kb"), "1024.00Kb");
  EXPECT_EQ(AppView::TransferSizeReplace(0, "Mb/s", "Kb/s"), "0.00Kb/s");
}

TEST_F(AppViewTest, ShowsTheResourcePhase) {
  ASSERT_NE(view->LoadingFrame(), nullptr);
  EXPECT_EQ(view->LoadingFrame()->GetName(), "StartLoadingPanel");
  Send("UpdateExtract", std::string("3/10"));
  EXPECT_FLOAT_EQ(Fill(), 0.3f);
  EXPECT_EQ(Child("m_Text/Txt_Schedule")->GetText(), "3/10");
  for (const char* odd : {"", "1/0", "a/b", "1/2/3"}) {
    Send("UpdateExtract", std::string(odd));
    EXPECT_FLOAT_EQ(Fill(), 0.3f) << odd;  // only the text changes; a zero total moves nothing
  }

  // Ten progress messages within a second: only the first changes the display.
  for (int i = 1; i <= 10; ++i) Send("UpdateProgress", Progress(i * 1024.0, 0.0 + 10 * 1024, UpdateState::Normal));
  // The first message carries 1024 of 10240 bytes, hence 10%. Had the tenth been shown, this would
  // read 100%.
  EXPECT_EQ(Child("m_Text/Txt_Schedule")->GetText(), "10%   1.00Kb/10.00Kb");
  EXPECT_EQ(Child("m_Text/Txt_Show")->GetText(), "资源更新 1.00Kb/s");
  Send("UpdateProgress", Progress(0, 0, UpdateState::Normal));  // an empty total is no division by zero
  // A Finished message is shown although it follows the first one within the same second.
  Send("UpdateProgress", Progress(10 * 1024.0, 10 * 1024.0, UpdateState::Finished));
  EXPECT_EQ(Child("m_Text/Txt_Schedule")->GetText(), "100%   10.00Kb/10.00Kb");
  EXPECT_EQ(Child("m_Text/Txt_Show")->GetText(), "更新完成");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);

  Send("UpdateMessage", std::string(GameManager::kFailedText));
  EXPECT_EQ(Child("m_Text/Txt_Show")->GetText(), GameManager::kFailedText);
}

TEST_F(AppViewTest, ReadyLoadsTheStartScenesWithProgress) {
  Send("UpdateMessage", std::string("等待进入游戏中..."));
  EXPECT_EQ(Child("m_Text/Txt_Schedule")->GetText(), "");
  // The load advances with the frames, and eight steps are enough for Court01_CD to become the
  // active scene.
  for (int i = 0; i < 8; ++i) engine.Step(0.1f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Court01_CD");
  ASSERT_NE(view->LoadingFrame(), nullptr);  // the panel lives under the persistent canvas
  EXPECT_EQ(view->LoadingFrame()->GetTransform()->Parent()->GetGameObject()->GetName(), "NormalLayerCanvas");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST(StartGameLoadingCtrl, HidesItselfAndShowsItsPartsOnlyWhenSet) {
  engine::Engine engine;
  engine::GameObject* bar = engine::GameObject::Create("StartGameLoading");
  auto* ctrl = bar->AddComponent<StartGameLoadingCtrl>();
  EXPECT_EQ(StartGameLoadingCtrl::Instance, ctrl);
  EXPECT_FALSE(bar->ActiveSelf()) << "hidden when created";
  ctrl->SetTitle("x");  // nothing set: every call does nothing
  ctrl->SetSliderValue(0.5f);
  ctrl->SetTitleShowHide(false);
  ctrl->SetSliderShowHide(false);
  // Showing the bar acts on its own object, so it works before a title or slider is set.
  ctrl->SetLoadingShowHide(true);
  EXPECT_TRUE(bar->ActiveSelf());
  auto* title = engine::GameObject::Create("Title", bar->GetTransform())->AddComponent<ui::Text>();
  auto* slider = engine::GameObject::Create("Slider", bar->GetTransform())->AddComponent<ui::Image>();
  ctrl->m_titleTxt = title;
  ctrl->m_slider = slider;
  ctrl->SetTitle("加载中");
  ctrl->SetSliderValue(0.25f);
  EXPECT_EQ(title->GetText(), "加载中");
  EXPECT_FLOAT_EQ(slider->FillAmount(), 0.25f);
  ctrl->SetTitleShowHide(false);
  ctrl->SetSliderShowHide(false);
  EXPECT_FALSE(title->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(slider->GetGameObject()->ActiveSelf());
  ctrl->SetSliderShowHide(true);
  EXPECT_TRUE(slider->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Corvane
