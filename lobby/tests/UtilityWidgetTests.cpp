/*
 * Tests small lobby widgets: fitting a canvas to the screen shape, a two-step scale tween,
 * scrolling a list to its end, showing a video on a raw image and switching the gesture
 * recogniser. Widgets are added to live objects and driven from Lua or directly. Where a needed
 * part is absent, the logged message is what gets checked.
 */
#include "framework/input/InputManager.h"
#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/widgets/RefreshContent.h"
#include "lobby/widgets/SetTweenScripts.h"
#include "lobby/widgets/UIAdaptiveFit.h"
#include "lobby/widgets/UICompatibility.h"
#include "lobby/widgets/UIVideoImage.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"

namespace Lobby {
namespace {

class UtilityWidgets : public testing_support::LobbyScriptFixture {};

TEST_F(UtilityWidgets, AdaptiveFitMatchesTheHeightUnlessTheScreenIsNarrowerThanTheDesign) {
  struct Case {
    int width, height;
    float adjustor, match;
  };
  // 1280 by 1024 has a ratio of 1.25, narrower than 4:3, so the adjustor is 1.3333 / 1.25 = 1.0667
  // and the width is matched (0). 1024 by 768 is exactly 4:3 and still matches the height (1).
  const Case cases[] = {{1920, 1080, 0.0f, 1.0f}, {1024, 768, 0.0f, 1.0f}, {1280, 1024, 1.0667f, 0.0f}};
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.width, c.height);
    engine::GameObject* go = ui::CreateUIObject("Canvas");
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    // 0.5 is neither of the expected results, so a widget that left the scaler alone would fail
    // every case.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* fit = go->AddComponent<UIAdaptiveFit>();
    Frame();
    EXPECT_NEAR(fit->adjustor, c.adjustor, 1e-4f) << c.width;
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.width;
    EXPECT_FLOAT_EQ(fit->device_width, static_cast<float>(c.width));
  }
}

TEST_F(UtilityWidgets, ScriptsTweenTwiceAndScrollAListToItsEnd) {
  auto* pop = ui::CreateUIObject("Reward", root)->AddComponent<SetTweenScripts>();
  SetGlobal("pop", pop);
  Run("pop:SetTween(0.1, 0.1, 1.5, 1.0)");
  // Each step lasts 0.1 s or five frames; the sixth leaves room for it to finish at 1.5 before the
  // second step brings the scale to 1.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_NEAR(pop->GetTransform()->LocalScale().x, 1.5f, 1e-4f);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_NEAR(pop->GetTransform()->LocalScale().x, 1.0f, 1e-4f);

  // A chat list: the script adds a line, then scrolls to it.
  auto* view = Element("Chat", root, {0, 0}, {400, 300});
  auto* scroll = view->GetGameObject()->AddComponent<ui::ScrollRect>();
  auto* content = Element("Lines", view, {0, 0}, {400, 900});
  // Anchored and pivoted at the top, the content's y grows as the list scrolls down, from 0 to 900
  // - 300 = 600.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  // The anchors now stretch across the view, so a width delta of 0 means the view's full width.
  content->SetSizeDelta({0, 900});
  content->GetGameObject()->AddComponent<ui::VerticalLayoutGroup>();
  scroll->SetContent(content);
  auto* refresh = view->GetGameObject()->AddComponent<RefreshContent>();
  SetGlobal("refresh", refresh);
  SetGlobal("chat", view->GetGameObject());
  SetGlobal("label", root->GetGameObject());
  Frame();
  // No frame runs between adding the line and the checks, so Refresh has to lay the content out
  // itself.
  Element("Line", content, {0, 0}, {400, 100});
  Run("refresh:Refresh(chat)");
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);  // the bottom of 900 in a view of 300
  EXPECT_EQ(dynamic_cast<ui::RectTransform*>(content->GetChild(0))->AnchorMin(), (engine::Vector2{0, 1}));  // laid out

  Run("refresh:Refresh(label)");  // no scroll view there: logged, nothing else
  EXPECT_TRUE(Logged("RefreshContent.Refresh: Canvas has no scroll view"));
}

TEST_F(UtilityWidgets, VideoImageKeepsTheFirstClipAndShowsItsFrames) {
  // LoadVideo is given the bare name and looks it up under Video/, so the clips are registered
  // with that prefix.
  engine::Resources::Add("Video/Intro", std::make_shared<engine::VideoClip>("Intro", 1280, 720, 2.0));
  engine::Resources::Add("Video/Goal", std::make_shared<engine::VideoClip>("Goal", 640, 360, 1.0));
  engine::GameObject* go = ui::CreateUIObject("Video", root);
  auto* player = go->AddComponent<engine::VideoPlayer>();
  auto* raw = go->AddComponent<ui::RawImage>();
  auto* video = go->AddComponent<UIVideoImage>();
  SetGlobal("video", video);
  Run("video:LoadVideo('Intro')");
  Frame();
  ASSERT_NE(raw->GetTexture(), nullptr);
  EXPECT_EQ(raw->GetTexture()->Width(), 1280);
  Run("video:CloseOpen() video:LoadVideo('Goal')");  // the clip loaded first stays
  EXPECT_EQ(player->Clip()->GetName(), "Intro");
  EXPECT_EQ(Run("return tostring(video.m_VideoPlayer.isPlaying)"), "true");

  engine::GameObject* bare = ui::CreateUIObject("NoPlayer", root);
  SetGlobal("bare", bare->AddComponent<UIVideoImage>());
  Run("bare:LoadVideo('Intro')");
  EXPECT_TRUE(Logged("UIVideoImage on NoPlayer: needs a video player and a raw image"));
  Run("video:CloseOpen()");
  // A clip already held would be kept and the new name never looked up, so the field is emptied to
  // reach the failing lookup.
  video->m_Clip = nullptr;
  Run("video:LoadVideo('Missing')");
  EXPECT_TRUE(Logged("no video clip \"Video/Missing\""));
}

TEST_F(UtilityWidgets, CompatibilitySwitchesTheInputManagersRecogniser) {
  auto* compatibility = ui::CreateUIObject("Screen", root)->AddComponent<UICompatibility>();
  // Called before the manager exists to show that this is logged and does no harm; the same
  // component works once the manager is added.
  compatibility->SetCompatibility(true);  // no input manager yet: logged
  EXPECT_TRUE(Logged("UICompatibility: there is no gesture recogniser to switch"));
  auto* input = Corvane::AppFacade::Instance().AddManager<Corvane::InputManager>(Corvane::ManagerName::Input);
  ASSERT_NE(input->Recognizer(), nullptr);
  compatibility->SetCompatibility(true);
  EXPECT_TRUE(input->Recognizer()->UICompatibility());
  // Switching back shows that the argument is passed on and not merely that the flag gets set.
  compatibility->SetCompatibility(false);
  EXPECT_FALSE(input->Recognizer()->UICompatibility());
}

}  // namespace
}  // namespace Lobby
