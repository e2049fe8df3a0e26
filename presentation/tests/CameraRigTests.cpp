/*
 * Checks how virtual cameras are looked up and switched, and how the celebration title shows its
 * texts. The manager is tested by direct calls. The switcher is mostly driven by changing the
 * battle state or the role's position and running one frame, after which its measured distance and
 * the enabled cameras are compared.
 */
#include <gtest/gtest.h>

#include "platform/camrig/CameraBrain.h"
#include "platform/ui/Graphic.h"
#include "presentation/cameras/CMvcamManager.h"
#include "presentation/cameras/CelebrateCamera.h"
#include "presentation/cameras/TargetGroupModeChangeCMvcam.h"
#include "presentation/tests/TestScene.h"

namespace Presentation {
namespace {

using engine::GameObject;
using Mode = CMvcamManager::CMMode;

// Cameras are created on objects of their own, so a test can recognise them by object name or by
// their enabled state.
struct CameraRigTest : testing_support::MatchSceneFixture {
  camrig::VirtualCamera* NewCamera(const char* name) {
    return GameObject::Create(name)->AddComponent<camrig::VirtualCamera>();
  }
  // A switcher whose initial set is `initial` and alternate set `alternate`.
  TargetGroupModeChangeCMvcam* Switcher(camrig::VirtualCamera* initial, camrig::VirtualCamera* alternate) {
    auto* s = GameObject::Create("Switch")->AddComponent<TargetGroupModeChangeCMvcam>();
    s->cMvcams = {{initial, true}, {alternate, false}};
    s->offset = 10;
    s->changeUpDis = 2;
    s->changeDownDis = 3;
    return s;
  }
};

TEST_F(CameraRigTest, ManagerHandsOutCamerasByModeAndFillsTargetGroups) {
  auto* manager = GameObject::Create("Rig")->AddComponent<CMvcamManager>();
  manager->targetPlayerCMvcam = {NewCamera("Player0")};
  manager->comeInGoalCMvcam = {NewCamera("Goal0"), NewCamera("Goal1")};
  auto* group = GameObject::Create("Group")->AddComponent<camrig::TargetGroup>();
  manager->cameraTargetGroups = {group};
  EXPECT_EQ(manager->GetCMvcam(Mode::TargetPlayer, 0)->GetGameObject()->GetName(), "Player0");
  EXPECT_EQ(manager->GetCMvcam(Mode::ComeInGoal, 1)->GetGameObject()->GetName(), "Goal1");
  // An index past the end, a negative index and a mode without cameras give null instead of
  // failing.
  EXPECT_EQ(manager->GetCMvcam(Mode::ComeInGoal, 2), nullptr);
  EXPECT_EQ(manager->GetCMvcam(Mode::ComeInGoal, -1), nullptr);
  EXPECT_EQ(manager->GetCMvcam(Mode::MainCity, 0), nullptr);
  EXPECT_EQ(manager->GetCMvcam(static_cast<Mode>(7), 0), nullptr);

  // Two transforms come with three weights: the surplus values are ignored, and index 1 pairs role
  // with weight 2.
  manager->SetCameraTargetGroup(0, {ball, role}, {1, 2, 9}, {0.5f, 1, 9});
  ASSERT_EQ(group->Targets().size(), 2u);
  EXPECT_EQ(group->Targets()[1].target.Get(), role);
  EXPECT_FLOAT_EQ(group->Targets()[1].weight, 2);
  // Empty lists are a valid request and clear the group.
  manager->SetCameraTargetGroup(0, {}, {}, {});
  EXPECT_TRUE(group->Targets().empty());
  manager->SetCameraTargetGroup(0, {ball}, {}, {});  // too few weights: refused
  EXPECT_TRUE(group->Targets().empty());
}

TEST_F(CameraRigTest, SwitcherFollowsTheLeadRoleAcrossTheLineByTeamAndHalf) {
  auto* initial = NewCamera("Initial");
  auto* alternate = NewCamera("Alternate");
  auto* switcher = Switcher(initial, alternate);
  battle.team = 2;
  // The line lies at z = -10, so z = -20 gives a distance of 10, more than changeUpDis 2, and the
  // alternate set takes over.
  role->SetPosition({0, 0, -20});  // blue, first half, beyond -offset and farther than changeUpDis
  Frames(1);
  EXPECT_FLOAT_EQ(switcher->dis, 10);  // from the point at z = -offset
  EXPECT_FALSE(initial->IsEnabled());
  EXPECT_TRUE(alternate->IsEnabled());
  // Measured from z = +10 the distance grows to 30, yet the initial set returns: the side of the
  // line counts as well as the distance.
  battle.firstHalf = false;  // second half: the line moves to +offset, the same place switches back
  Frames(1);
  EXPECT_FLOAT_EQ(switcher->dis, 30);
  EXPECT_TRUE(initial->IsEnabled());
  EXPECT_FALSE(alternate->IsEnabled());

  // For this team the second-half line is at z = -10 again: z = -12.5 gives 2.5, not enough for
  // the threshold of 3, while z = -14 gives 4 and switches.
  battle.team = 1;  // red, second half: changeDownDis to switch up
  role->SetPosition({0, 0, -12.5f});
  Frames(1);
  EXPECT_FLOAT_EQ(switcher->dis, 2.5f);
  EXPECT_TRUE(initial->IsEnabled());  // 2.5 is within changeDownDis 3
  role->SetPosition({0, 0, -14});
  Frames(1);
  EXPECT_TRUE(alternate->IsEnabled());

  // Without a lead role the distance reads 0 and the cameras stay as they were, here on the
  // alternate set.
  battle.lead = nullptr;
  Frames(1);
  EXPECT_FLOAT_EQ(switcher->dis, 0);
  EXPECT_TRUE(alternate->IsEnabled());
}

TEST_F(CameraRigTest, SwitcherWithOnlyInitialEntriesDisablesAllThenEnablesAll) {
  auto* a = NewCamera("A");
  auto* b = NewCamera("B");
  auto* s = GameObject::Create("Switch")->AddComponent<TargetGroupModeChangeCMvcam>();
  s->cMvcams = {{a, true}, {b, true}};
  // Switching up turns the initial entries off even when no alternate entry exists to replace
  // them.
  s->SetTargetGroupModeUpCameraEnabled(true);
  EXPECT_FALSE(a->IsEnabled() || b->IsEnabled());
  s->SetTargetGroupModeUpCameraEnabled(false);
  EXPECT_TRUE(a->IsEnabled() && b->IsEnabled());
}

TEST_F(CameraRigTest, CelebrationTitleShowsTheScorerAsTyped) {
  GameObject* title = GameObject::Create("Title");
  // The title stays inactive until ReadProperties has named both text children, and is activated
  // only then.
  title->SetActive(false);
  GameObject::Create("Name", title->GetTransform())->AddComponent<ui::Text>();
  GameObject::Create("Goal", title->GetTransform())->AddComponent<ui::Text>();
  auto* celebrate = title->AddComponent<CelebrateCamera>();
  celebrate->ReadProperties({{"m_PlayerName_Text", "Name"}, {"m_PlayerGoInGoad_Text", "Goal"}});
  title->SetActive(true);
  // The player name gets a zero-width space after each angle bracket that opens a tag, so its
  // markup is shown as typed. The goal text keeps its markup.
  celebrate->SetNameAndGoadText("<color=#ff0000>Ace</color>", "<b>GOAL</b>");
  EXPECT_EQ(celebrate->m_PlayerName_Text->GetText(), "<\u200Bcolor=#ff0000>Ace<\u200B/color>");
  EXPECT_EQ(celebrate->m_PlayerGoInGoad_Text->GetText(), "<b>GOAL</b>");
}

}  // namespace
}  // namespace Presentation
