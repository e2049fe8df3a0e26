/*
 * Checks that Lua code can reach the presentation classes: it calls methods, reads and writes
 * fields and uses nested enums through the registered bindings. Native objects are made in C++,
 * published as globals with Expose and then driven by a chunk passed to Run. Results are checked
 * on both sides, as text returned by the script and as state on the C++ object, so a binding that
 * changed only a copy would be noticed. Globals must be set before the chunk that uses them runs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/startup/Managers.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Resources.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"
#include "platform/lua/Stack.h"
#include "platform/ui/Graphic.h"
#include "presentation/cameras/CMvcamManager.h"
#include "presentation/cameras/CameraSmoothFollow.h"
#include "presentation/cameras/CelebrateCamera.h"
#include "presentation/cameras/TargetGroupModeChangeCMvcam.h"
#include "presentation/effects/EffectBase.h"
#include "presentation/effects/EffectObjectBehaviours.h"
#include "presentation/effects/RongJie.h"
#include "presentation/tests/ScriptFixture.h"
#include "presentation/timeline/CallLuaFunctionEffect.h"

namespace Presentation {
namespace {

using engine::GameObject;

struct PresentationScriptTest : testing_support::ScriptFixture {
  // Makes `object` a script global.
  template <class T>
  void Expose(const char* name, T* object) {
    // The script borrows the object and does not own it, so the object has to outlive every script
    // use of the global.
    Corvane::LuaManager::lua->Globals().Set(name, ::lua::NativeObject::Borrow(object));
  }
};

// Covers the follow camera through its static Instance. The script only defines
// PVPRoleManager.SetCameraTarget and never calls it, so the target is set only if one of the
// camera's own methods calls back into Lua.
TEST_F(PresentationScriptTest, ScriptsDriveTheFollowCamera) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  // Camera.main finds its camera by this tag, and the position check below depends on it.
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* follow = GameObject::Create("Rig")->AddComponent<CameraSmoothFollow>();
  // Set before the script runs, so that m_LimitEnable can be seen to follow the configuration.
  offline.config.CameraLimitEnable = false;
  Expose("role", role);
  role->SetPosition({3, 0, 4});
  // The four conditions are joined with "and", so a single wrong one makes the whole result differ
  // from "true".
  ASSERT_EQ(Run(R"(
    PVPRoleManager = {}
    function PVPRoleManager.SetCameraTarget() CameraSmoothFollow.Instance:SetCameraTarget(role) end
    local f = CameraSmoothFollow.Instance
    f.m_OriginEuler = 35
    f:SetRightView(false)
    f:SetCamera()
    f:SetFieldOfViewModel(4)
    f.CloseUp_Offset = Vector3.New(1, 2, 3)
    return f.target == role and f.m_CurHalfTime == 1 and f.IsNormalView and f.m_LimitEnable == false)"),
            "true");
  EXPECT_EQ(follow->target.Get(), role);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 36);
  EXPECT_FLOAT_EQ(follow->CloseUp_Offset.z, 3);
  EXPECT_EQ(Run("local p = Camera.main.transform.position return p.x .. ',' .. p.y .. ',' .. p.z"), "11,2,4");
  EXPECT_EQ(Run("return CameraSmoothFollow.IsGameObjectInCameraView(nil, nil)"), "false");
  // Reading an unknown field gives nil, which Run shows as empty text; a raised error would have
  // started with "error: ".
  EXPECT_EQ(Run("return CameraSmoothFollow.Instance.NoSuchField"), "");
}

// Covers camera lookup, target groups, the group switcher and the title text. Indices passed to
// the manager count from 0 as in C++, although Lua tables count from 1.
TEST_F(PresentationScriptTest, ScriptsReachTheCameraRegistryAndTitle) {
  auto* manager = GameObject::Create("Rig")->AddComponent<CMvcamManager>();
  manager->comeInGoalCMvcam = {GameObject::Create("Goal0")->AddComponent<camrig::VirtualCamera>()};
  manager->cameraTargetGroups = {GameObject::Create("Group")->AddComponent<camrig::TargetGroup>()};
  auto* switcher = GameObject::Create("Switch")->AddComponent<TargetGroupModeChangeCMvcam>();
  manager->targetGroupModeChangeCMvcams = {switcher};
  GameObject* title = GameObject::Create("Title");
  auto* name = GameObject::Create("Name", title->GetTransform())->AddComponent<ui::Text>();
  auto* celebrate = title->AddComponent<CelebrateCamera>();
  celebrate->m_PlayerName_Text = name;
  Expose("manager", manager);
  Expose("celebrate", celebrate);
  Expose("ball", ball);
  EXPECT_EQ(Run("return manager:GetCMvcam(CMvcamManager.CMMode.ComeInGoal, 0).gameObject.name"), "Goal0");
  // The list has a single entry, so index 1 is past its end and must come back as nil, not as an
  // error.
  EXPECT_EQ(Run("return manager:GetCMvcam(CMvcamManager.CMMode.ComeInGoal, 1) == nil"), "true");
  // The three tables run in parallel, one element each, and produce one target. The added "return
  // 1" tells a call that finished from one that raised an error.
  EXPECT_EQ(Run("manager:SetCameraTargetGroup(0, {ball}, {1}, {2}) return 1"), "1");
  EXPECT_EQ(manager->cameraTargetGroups[0]->Targets().size(), 1u);
  // The script receives the component itself, so its write to offset shows up in the C++ object on
  // the next line.
  EXPECT_EQ(Run("local s = manager:GetTargetGroupModeChangeScript(0) s.offset = 4 return s.dis"), "0");
  EXPECT_FLOAT_EQ(switcher->offset, 4);
  EXPECT_EQ(Run("celebrate:SetNameAndGoadText('Kestrel', 'GOAL') return 1"), "1");
  EXPECT_EQ(name->GetText(), "Kestrel");
}

// Mixes method calls, field writes and a callback into Lua, then lets one frame run to show that
// values set by the script steer the native update.
TEST_F(PresentationScriptTest, ScriptsSwitchEffectsAndRunTheDissolve) {
  engine::RegisterRenderingTypes();
  const auto standard = engine::Shader::Find("Standard");
  engine::Resources::Add(RongJie::kMaskMaterial, std::make_shared<engine::Material>("Mask", standard));
  engine::Resources::Add("RongJie/ball", std::make_shared<engine::Material>("ball", standard));
  GameObject* ballModel = GameObject::Create("BallModel");
  ballModel->AddComponent<engine::MeshRenderer>();
  auto* dissolve = ballModel->AddComponent<RongJie>();
  auto* effect = GameObject::Create("Cover")->AddComponent<EffectBase>();
  auto* net = GameObject::Create("Net")->AddComponent<MastAnimation>();
  auto* reward = GameObject::Create("Box")->AddComponent<CallLuaFunctionEffect>();
  Expose("dissolve", dissolve);
  Expose("effect", effect);
  Expose("net", net);
  Expose("reward", reward);
  Expose("ballModel", ballModel->GetTransform());
  // The speed is written before the frame runs, so the update works with 4. JumpAni reaches the
  // SetJump stub, which explains the count of 1.
  ASSERT_EQ(Run(R"(
    jumped = 0
    UIGetRewardCtrl = { SetJump = function() jumped = jumped + 1 end }
    effect:ChangeEmissionEnable(true)
    net.currentPlayTime = 1.5
    dissolve.m_InSpeed = 4
    dissolve:SetZuQiuMat(ballModel, "ball")
    reward:JumpAni()
    reward.state = 2
    return effect.isEnable and dissolve.state and jumped == 1)"),
            "true");
  EXPECT_FLOAT_EQ(net->currentPlayTime, 1.5f);
  EXPECT_EQ(reward->state, 2);
  Frames(1, 0.125f);
  // Lua counts from 1, so mas[1] is the first material, mas.at(0) in C++. The value is 0.125 s
  // times the speed of 4, which is 0.5.
  EXPECT_EQ(Run("return dissolve.mas[1]:GetFloat('_HighLight')"), "0.5");
  EXPECT_EQ(Run("return dissolve.timer"), "");  // not open to scripts
}

// Builds a character through the manager that LuaHelper hands out. That manager has to be added to
// the facade first, and the prefab must be stored under the role's folder, with the role name as
// both folder and file.
TEST_F(PresentationScriptTest, ScriptsAssembleCharactersThroughTheFrameworksManager) {
  engine::RegisterRenderingTypes();
  engine::PrefabNode skeleton;
  skeleton.name = "Role2";
  engine::Resources::Add("RoleMesh/Role2/Role2", std::make_shared<engine::Prefab>("Role2", skeleton));
  Corvane::AppFacade::Instance().AddManager<Corvane::UCharacterManager>(Corvane::ManagerName::UCharacter);
  // Six part names follow the role name in Generatecharacter, matching the mesh count of 6. The
  // last value goes through tostring because table.concat accepts only strings and numbers.
  EXPECT_EQ(Run(R"(
    local m = LuaHelper.GetUCharacterMgr()
    local c = m:Generatecharacter("Role2", "body", "hair", "headband", "legs", "shoes", "torso", false)
    local w = UCharacterController.New("Role2", "back", "body", "clothes", "hair", "head", "pants", "shoes",
                                       "socks", false)
    m:Removecharacter(c)
    return table.concat({m.characterIndex, #m.characterDic, c.m_MeshCount, c.Instance.name, w.Woman_Back,
                         w.Woman_Hat, UCombineSkinnedMgr.COMBINE_TEXTURE_MAX,
                         tostring(m.CombineSkinnedMgr ~= nil)}, ","))"),
            "1,1,6,Role2,back1,hat1,1024,true");
  // Two arguments fewer than in the working call above. The binding must raise an error that Run
  // reports as text, and not build a half-filled object.
  EXPECT_NE(Run("return UCharacterController.New('a', 'b', 'c', 'd', 'e', 'f', 'g', 'h')").find("error"),
            std::string::npos);
}

}  // namespace
}  // namespace Presentation
