/*
 * Runs Lua snippets against live HUD components to check that scripts reach their fields and
 * methods: pass line, arrow, stamina bar, tip text and follower. A test builds the components,
 * publishes them under global names, then compares the text each snippet returns with the text
 * expected. The snippets of a table run in order on the same objects, so later rows rely on what
 * earlier ones set. C++ checks after the tables confirm that the calls changed the real objects.
 */
#include <gtest/gtest.h>

#include "framework/lua/LuaManager.h"
#include "match/hud/TipTextPrefab.h"
#include "match/hud/UICanvasPassBallLine.h"
#include "match/hud/UICanvas_ArrowFill.h"
#include "match/hud/UIPhysicalPower.h"
#include "match/hud/UITargetFollow.h"
#include "match/testing/MatchViewHarness.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/Stack.h"
#include "platform/ui/UiTypes.h"

namespace Match {
namespace {

using engine::GameObject;

class HudBindingTest : public ::testing::Test {
 protected:
  template <class T>
  void SetGlobal(const char* name, T* object) {
    Corvane::LuaManager::lua->Globals().Set(name, ::lua::NativeObject::Borrow(object));
  }
  void ExpectResults(const std::vector<std::pair<const char*, const char*>>& cases) {
    // Results are compared as text and a mismatch does not stop the loop, so one failing row can
    // make later rows fail too; the snippet is printed with it.
    for (const auto& [code, expected] : cases) EXPECT_EQ(scripts.Run(code), expected) << code;
  }
  // The component on a new object, created inactive so that `setup` runs before it wakes.
  template <class T, class F>
  T* Component(const char* name, F setup) {
    GameObject* object = ui::CreateUIObject(name);
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    setup(*component, object);
    object->SetActive(true);
    return component;
  }

  engine::Engine engine;
  Testing::ScriptHost scripts;
};

TEST_F(HudBindingTest, ScriptsDriveTheLinesAndTheArrow) {
  // There is no mesh below the pivot, so the line has no material: m_Mat reads as nil from the
  // script, and Update has to work without one.
  auto* line = Component<UICanvasPassBallLine>("Line", [](UICanvasPassBallLine& l, GameObject* o) {
    l.m_TranPoint = GameObject::Create("Pivot", o->GetTransform())->GetTransform();
    l.selfTargetTrans = GameObject::Create("End")->GetTransform();
  });
  auto* arrow = Component<UICanvas_ArrowFill>("Arrow", [](UICanvas_ArrowFill& a, GameObject* o) {
    GameObject* root = GameObject::Create("Root", o->GetTransform());
    GameObject* start = GameObject::Create("Start", root->GetTransform());
    GameObject::Create("Tip", start->GetTransform())->GetTransform()->SetLocalPosition({1, 0, 0});
    a.m_ArrowTrans = root->GetTransform();
  });
  GameObject::Create("Mate")->GetTransform()->SetPosition({0, 0, 4});
  SetGlobal("line", line);
  SetGlobal("arrow", arrow);
  // No engine frame runs here: the snippet calls line:Update() itself, which puts the end marker
  // on Mate at z = 4. GetArrowDir is a method in C++ but is read as a property here, and
  // math.floor(z + 0.5) rounds it, so -0.9999 still gives -1.
  ExpectResults({
      {"line:ChangeState(true, GameObject.Find('Mate').transform) return tostring(line.IsEnable) .. line.targetTran.gameObject.name",
       "trueMate"},
      {"line.Acc = 4 line:Update() return line.selfTargetTrans.position.z .. ' ' .. line.Acc", "4 4"},
      {"line:ChangeState(false) return tostring(line.IsEnable) .. line.targetTran.gameObject.name .. line.m_TranPoint.gameObject.name",
       "falseMatePivot"},
      {"return tostring(line.m_Mat)", "nil"},
      {"arrow:SetUIShow(true) arrow:SetDir(Vector3.New(0, 0, 1)) return math.floor(arrow.GetArrowDir.z + 0.5)", "-1"},
      {"arrow:SetSize(7.6) arrow:SetRotateNoLerp(Vector3.New(0, 90, 0)) return arrow.m_StartPos.gameObject.name .. arrow.m_EndPos.gameObject.name",
       "StartTip"},
      {"arrow:SetLimitRotate(Vector3.New(1, 0, 0)) arrow:SetLimitRotateNoLerp(Vector3.New(1, 0, 0)) "
       "arrow:SetRotate(Vector3.New(1, 0, 0)) arrow:SetHeight(0.5) return arrow.m_RotateSpeed",
       "7"},
  });
  // Size 7.6 over the unit size 3.8 gives a scale of 2 on the arrow's root, child 0.
  EXPECT_FLOAT_EQ(arrow->GetTransform()->GetChild(0)->LocalScale().z, 2.0f);
}

TEST_F(HudBindingTest, ScriptsFillTheStaminaBarTheTipAndTheFollower) {
  // The cell prefab below names its components as strings, so the UI types are registered before a
  // cell is made from it.
  ui::RegisterComponentTypes();
  auto* bar = Component<UIPhysicalPower>("Bar", [](UIPhysicalPower& b, GameObject* o) {
    b.physicalPowerContentTran = dynamic_cast<ui::RectTransform*>(ui::CreateUIObject("Cells", o->GetTransform())->GetTransform());
    b.m_PlayerName = ui::CreateUIObject("Name", o->GetTransform())->AddComponent<ui::Text>();
    b.m_Myimg = ui::CreateUIObject("Mine", o->GetTransform())->AddComponent<ui::Image>();
    engine::PrefabNode cell;
    cell.name = "Cell";
    cell.transformType = "RectTransform";
    cell.components.push_back({"Image", {}});
    b.physicalPowerPrefab = std::make_shared<engine::Prefab>("Cell", cell);
  });
  auto* tip = Component<TipTextPrefab>("Tip", [](TipTextPrefab& t, GameObject* o) {
    t.m_TipText = ui::CreateUIObject("Text", o->GetTransform())->AddComponent<ui::Text>();
    // Lua lists start at 1, so tip.objs[2] in the script is the second of these.
    t.objs = {GameObject::Create("BaiBu", o->GetTransform()), GameObject::Create("ChanQiu", o->GetTransform())};
  });
  auto* follow = Component<UITargetFollow>("Follow", [](UITargetFollow&, GameObject*) {});
  GameObject::Create("Star");
  SetGlobal("bar", bar);
  SetGlobal("tip", tip);
  SetGlobal("follow", follow);
  // With 0.5 per cell, a maximum of 2 needs 4 cells, and 1.25 fills two and a half of them.
  // Cell(2), counted from 0, is therefore the half-filled one checked below.
  ExpectResults({
      {"bar.physicalPowerCellExpress = 0.5 bar:SetPhysicalPower(1.25, 2) return bar.physicalPowerContentTran.childCount",
       "4"},
      {"bar:SetPlayerName('Ann') bar:SetPos('FW') bar:SetMyImg(true) return bar.m_PlayerName.text .. tostring(bar.m_IsMy)",
       "Anntrue"},
      {"bar.physicalPowerCellColor = Color.New(1, 0, 0, 1) bar:PlayShake() return bar.physicalPowerCellColor.r", "1"},
      {"return FightTipEffect.CloseEffect .. FightTipEffect.ChanQiuDaoDi .. FightTipEffect.ChuanQiuJieQiuTip", "025"},
      {"tip:SetTipText('Tackle!') tip:SetUIType(1) tip.m_FadeDuration = 0.2 tip:SetDoFade() return tip.m_TipText.text .. tip.m_UIType",
       "Tackle!1"},
      {"tip:ShowEffect(FightTipEffect.ChanQiuDaoDi, false) return tostring(tip.objs[2].activeSelf) .. #tip.objs", "false2"},
      {"tip:CloseEffect() return tip.m_TipText.text", ""},
      {"follow.localScale = Vector2.New(2, 3) follow.maxTargetOffectDis = 12 follow.target = GameObject.Find('Star').transform "
       "return follow.localScale.y .. ' ' .. follow.maxTargetOffectDis .. ' ' .. follow.target.gameObject.name",
       "3 12 Star"},
  });
  EXPECT_EQ(bar->Cell(2)->FillAmount(), 0.5f);
  // A string where a number belongs must not end the run: the error comes back as text, and a part
  // of it is matched.
  EXPECT_NE(scripts.Run("bar:SetPhysicalPower('full', 2)").find("bad argument"), std::string::npos);
}

}  // namespace
}  // namespace Match
