/*
 * Tests the match HUD's aiming graphics: how a pad vector turns into a pitch direction, and the
 * ground lines, arrow and pivots that display it. Most tests build a small object tree by hand,
 * wire the component's public fields, then call it directly or send a dispatcher event that a
 * manager passes on. Events set direction, scale, colour and visibility at once, but a line's end
 * moves when the engine steps, so position checks come after Frames. The fixture holds the shared
 * state: a red local player, the half, the reach and the wall layer.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include "framesync/roles/LeadCtrl.h"
#include "match/hud/HudServices.h"
#include "match/hud/PadDirection.h"
#include "match/hud/UICanvasPassBallLine.h"
#include "match/hud/UICanvasShootArrowsManager.h"
#include "match/hud/UICanvasShootBallTowardLine.h"
#include "match/hud/UICanvasShootBallTowardLineManager.h"
#include "match/hud/UICanvas_ArrowFill.h"
#include "match/hud/UICanvas_FillTime.h"
#include "match/hud/UICanvas_PassRotate_Role.h"
#include "match/testing/MatchViewHarness.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"

namespace Match {
namespace {

using Corvane::DisPatcherCommonClass;
using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 30.0f;

GameObject* Child(GameObject* parent, const char* name) { return GameObject::Create(name, parent->GetTransform()); }

// std::any keeps the exact type it is given: 1.0f travels as float, 1.0 as double and 0 as int.
// The wrong-payload checks depend on that difference.
void Send(std::uint16_t id, const std::any& payload) { Corvane::GameDispatcher::Instance().DisPath(id, payload); }

bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }

// A material on a shader of one property, as the HUD's line (tiling) and arrow (fill) meshes have.
std::shared_ptr<engine::Material> MaterialWith(const char* name, std::string_view property,
                                               engine::ShaderPropertyType type) {
  return std::make_shared<engine::Material>(
      name, std::make_shared<engine::Shader>(std::string("Unlit/") + name,
                                             std::vector<engine::ShaderProperty>{{std::string(property), type}}));
}

// A line object (pivot -> holder -> mesh with its own material) and its end marker.
template <class Line>
struct LineRig {
  explicit LineRig(const char* name) {
    object = GameObject::Create(name);
    // Wiring happens while the object is inactive, so the component does not wake before its pivot
    // and end marker are set; SetActive(true) below then wakes it.
    object->SetActive(false);
    GameObject* pivot = Child(object, "Pivot");
    GameObject* mesh = Child(Child(pivot, "Holder"), "Mesh");
    renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(MaterialWith("Line", UICanvasPassBallLine::kTilingProperty, engine::ShaderPropertyType::Vector));
    // A root object, not a child of the line, so scaling, turning or hiding the line leaves the
    // marker's world position alone.
    end = GameObject::Create(std::string(name) + "End")->GetTransform();
    line = object->AddComponent<Line>();
    line->m_TranPoint = pivot->GetTransform();
    line->selfTargetTrans = end;
    // The pass line gets no renderer here and has to reach the mesh's material through the tree by
    // itself; the test reads it back as m_Mat.
    if constexpr (std::is_same_v<Line, UICanvasShootBallTowardLine>) line->meshRenderer = renderer;
    object->SetActive(true);
    object->SetActive(false);  // hidden until shown, as the template has it
  }
  GameObject* object;
  engine::MeshRenderer* renderer;
  engine::Transform* end;
  Line* line;
};

class HudAimingTest : public ::testing::Test {
 protected:
  HudAimingTest() {
    engine::LayerMask::SetLayerName(kWallLayer, "Wall");
    // With a reach of 20 a shot scale s asks for a line of 20 x s, which the expected positions
    // below are worked from.
    hud.reach = 20.0f;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  // A wall across the pitch at z.
  void Wall(float z) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetLayer(kWallLayer);
    wall->GetTransform()->SetPosition({0, 0, z});
    // The box is 1 deep and centred on z, so Wall(10) has its near face at 9.5, where a longer
    // shot line must end.
    wall->AddComponent<engine::BoxCollider>()->SetSize({200, 10, 1});
  }

  static constexpr int kWallLayer = 9;
  engine::Engine engine;
  Testing::ViewScene scene{{.teamFlag = Sim::TeamFlag::RedTeam, .playerId = 1}};
  Testing::HudScene hud;
};

TEST(PadDirection, MirrorsByTeamAndHalf) {
  struct Case {
    Sim::TeamFlag team;
    bool firstHalf;
    Vector3 expected;
  };
  // Changing the team or the half flips the direction, so changing both restores it: red in the
  // first half and blue in the second give +z. No team goes the blue way.
  const Case cases[] = {
      {Sim::TeamFlag::RedTeam, true, {0, 0, 1}},   {Sim::TeamFlag::RedTeam, false, {0, 0, -1}},
      {Sim::TeamFlag::BlueTeam, true, {0, 0, -1}}, {Sim::TeamFlag::BlueTeam, false, {0, 0, 1}},
      {Sim::TeamFlag::None, true, {0, 0, -1}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(PitchDirection({0, 1, 0}, c.team, c.firstHalf), c.expected));
  // Pad y becomes pitch z, and the result has unit length: (3, 4, 0) is 5 long, giving 3/5 and
  // 4/5.
  EXPECT_TRUE(Near(PitchDirection({3, 4, 0}, Sim::TeamFlag::RedTeam, true), {0.6f, 0, 0.8f}));
  EXPECT_EQ(PitchDirection({0, 0, 0}, Sim::TeamFlag::RedTeam, true), Vector3::Zero());
}

TEST_F(HudAimingTest, GroundLineStretchesTurnsAndTilesTowardItsTarget) {
  LineRig<UICanvasPassBallLine> rig("PassLine");
  engine::Transform* target = GameObject::Create("Mate")->GetTransform();
  target->SetPosition({7, 3, 0});
  rig.line->ChangeState(true, target);
  EXPECT_TRUE(rig.object->ActiveSelf());
  EXPECT_TRUE(Near(rig.line->m_TranPoint->Forward(), {1, 0, 0}));  // faced at once, horizontally
  Frames(1);
  EXPECT_EQ(rig.end->Position(), (Vector3{7, 3, 0}));
  // Length is measured on the ground: the target's height of 3 is left out, so it is 7 and not the
  // straight 7.6. The end marker above does take the height.
  EXPECT_NEAR(rig.line->m_TranPoint->LocalScale().z, 7 * UICanvasPassBallLine::kLengthScale, 1e-4f);
  const engine::Vector4 tiling = rig.line->m_Mat->GetVector(UICanvasPassBallLine::kTilingProperty);
  EXPECT_FLOAT_EQ(tiling.y, 2.0f);  // 7 / 7 x Acc

  rig.line->ChangeState(false, nullptr);  // the target stays
  EXPECT_FALSE(rig.object->ActiveSelf());
  EXPECT_EQ(rig.line->targetTran.Get(), target);
}

TEST_F(HudAimingTest, ShotLineFollowsThePadEventsUpToTheWall) {
  Wall(10);
  LineRig<UICanvasShootBallTowardLine> rig("ShotLine");
  GameObject* managerObject = GameObject::Create("ShotLineManager");
  auto* manager = managerObject->AddComponent<UICanvasShootBallTowardLineManager>();
  manager->uICanvasShootBallTowardLine = rig.line;
  UICanvasShootBallTowardLine& line = *rig.line;

  // A red player in the first half: pad up is the pitch's +z.
  Send(DisPatcherCommonClass::m_SendDataShootDir, Vector3{0, 1, 0});
  EXPECT_TRUE(Near(line.shootDir, {0, 0, 1}));
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, true);
  // The power sent is divided by 5 to give the scale: 0.25 becomes 0.05, 2 becomes 0.4 and 5
  // becomes 1.
  Send(DisPatcherCommonClass::m_SendDataOpShootScale, 0.25f);
  EXPECT_FLOAT_EQ(line.shootBallScale, 0.05f);
  Frames(1);  // the end starts on the pivot: the shortest line first
  // 1.5 is where a new line starts, not a lower bound: the next frame shortens it to 1.0.
  EXPECT_TRUE(Near(rig.end->Position(), {0, 0, 1.5f}));
  Frames(1);  // then as long as the power asks: 0.05 x 20
  EXPECT_TRUE(Near(rig.end->Position(), {0, 0, 1.0f}));
  Send(DisPatcherCommonClass::m_SendDataOpShootScale, 2.0f);
  Frames(2);  // 0.4 x 20 = 8, inside the wall
  EXPECT_TRUE(Near(rig.end->Position(), {0, 0, 8.0f}));
  Send(DisPatcherCommonClass::m_SendDataOpShootScale, 5.0f);
  Frames(1);  // 20 would pass the wall: the end sits on it
  EXPECT_TRUE(Near(rig.end->Position(), {0, 0, 9.5f}));

  // Second half: the same pad direction points the other way, where no wall is: the cast's length
  // limits the line (not the origin).
  hud.firstHalf = false;
  // The direction is worked out on receipt, as the first check showed, so the pad vector is sent
  // again after the half changes.
  Send(DisPatcherCommonClass::m_SendDataShootDir, Vector3{0, 1, 0});
  Frames(1);
  // The cast hits nothing and ends 50 away. The scale is still 1, so the line asks for 20 and
  // stays short of that limit.
  EXPECT_TRUE(Near(line.shootLimitPos, {0, 0, -50}));
  EXPECT_TRUE(Near(rig.end->Position(), {0, 0, -20}));

  // Payloads of other types change nothing.
  Send(DisPatcherCommonClass::m_SendDataShootDir, 1.0f);
  // An int 0 taken as a bool would hide the line, and the double 1.0 taken as a power would set
  // the scale to 0.2; the checks below would show either.
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, 0);
  Send(DisPatcherCommonClass::m_SendDataOpShootScale, 1.0);
  EXPECT_TRUE(Near(line.shootDir, {0, 0, -1}));
  EXPECT_TRUE(rig.object->ActiveSelf());
  EXPECT_FLOAT_EQ(line.shootBallScale, 1.0f);

  // A zero direction hides the line.
  Send(DisPatcherCommonClass::m_SendDataShootDir, Vector3{0, 0, 0});
  EXPECT_FALSE(rig.object->ActiveSelf());
  EXPECT_FALSE(line.IsEnable);
}

TEST_F(HudAimingTest, PassModeTakesThePassDistanceInThePadDirectionAndIgnoresTheShotScale) {
  LineRig<UICanvasShootBallTowardLine> rig("ShotLine");
  auto* manager = GameObject::Create("ShotLineManager")->AddComponent<UICanvasShootBallTowardLineManager>();
  manager->uICanvasShootBallTowardLine = rig.line;
  engine::Transform* mate = GameObject::Create("Mate")->GetTransform();
  mate->SetPosition({6, 0, 8});  // 10 away

  Send(DisPatcherCommonClass::m_SendDataShootDir, Vector3{0, 1, 0});
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, true);
  Send(DisPatcherCommonClass::m_SendDataOpShootScale, 0.5f);
  Frames(2);
  const Vector3 shot = rig.end->Position();

  // A pass target without pass mode: the line waits where it was.
  Send(DisPatcherCommonClass::m_SendDataPassBallRoleTran, mate);
  Frames(2);
  EXPECT_EQ(rig.end->Position(), shot);

  Send(DisPatcherCommonClass::m_SetShootBallTowardLineToPassBallState, true);
  EXPECT_EQ(rig.line->materials[0]->GetColor(), UICanvasShootBallTowardLine::kPassBallColor);
  Send(DisPatcherCommonClass::m_SendDataOpShootScale, 3.0f);
  // Had it been accepted, 3 would have given 0.6. Keeping 0.1 matters, because the shot line
  // returns to 0.1 x 20 = 2 after the pass.
  EXPECT_FLOAT_EQ(rig.line->shootBallScale, 0.1f);  // ignored in pass colour
  Frames(1);
  // The mate gives the length alone: 10 along the pad's direction, not the mate's own place at (6,
  // 0, 8).
  EXPECT_TRUE(Near(rig.end->Position(), {0, 0, 10}));

  Send(DisPatcherCommonClass::m_SetShootBallTowardLineToPassBallState, false);
  Send(DisPatcherCommonClass::m_SendDataPassBallRoleTran, std::any{});  // none: back to the shot
  EXPECT_EQ(rig.line->materials[0]->GetColor(), UICanvasShootBallTowardLine::kShootBallColor);
  EXPECT_FALSE(rig.line->targetTran);
  Frames(1);
  EXPECT_TRUE(Near(rig.end->Position(), {0, 0, 2}));

  // Destroyed, it hears nothing more.
  engine::Object::Destroy(manager->GetGameObject());
  Frames(1);
  Send(DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine, false);
  // The line has an object of its own and outlives the manager, so staying active shows that the
  // hide event no longer reached it.
  EXPECT_TRUE(rig.object->ActiveSelf());
}

TEST_F(HudAimingTest, ArrowTurnsWithThePadAndNeverPointsBehindItsParent) {
  GameObject* role = GameObject::Create("Role");
  GameObject* arrowObject = Child(role, "Arrow");
  arrowObject->SetActive(false);
  GameObject* root = Child(arrowObject, "Root");
  GameObject* start = Child(root, "Start");
  start->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
      MaterialWith("Arrow", UICanvas_ArrowFill::kProgressProperty, engine::ShaderPropertyType::Float));
  GameObject* tip = Child(start, "Tip");
  tip->GetTransform()->SetLocalPosition({1, 0, 0});
  auto* arrow = arrowObject->AddComponent<UICanvas_ArrowFill>();
  arrow->m_ArrowTrans = root->GetTransform();
  arrowObject->SetActive(true);
  EXPECT_FALSE(arrowObject->ActiveSelf());  // hidden at creation
  // Neither end was assigned by the test; the arrow finds them below m_ArrowTrans, which is why
  // that field is set before the object is activated.
  EXPECT_EQ(arrow->m_StartPos.Get(), start->GetTransform());
  EXPECT_EQ(arrow->m_EndPos.Get(), tip->GetTransform());

  arrow->SetDir({1, 0, 0});
  // The mesh is turned a quarter about the vertical, so its +x tip points across the root's forward.
  EXPECT_TRUE(Near(arrow->GetArrowDir(), {-1, 0, 0}));
  EXPECT_TRUE(Near(root->GetTransform()->Forward(), {1, 0, 0}));

  // 120 degrees lies behind the role, at about (0.87, 0, -0.5). The limit is 90 degrees to either
  // side, so the arrow stops at (1, 0, 0), or at (-1, 0, 0) for the mirrored vector.
  const float c = std::cos(engine::Mathf::kDeg2Rad * 120.0f), s = std::sin(engine::Mathf::kDeg2Rad * 120.0f);
  arrow->SetLimitRotateNoLerp({s, 0, c});  // 120 degrees to the right of the role's forward
  EXPECT_TRUE(Near(root->GetTransform()->Forward(), {1, 0, 0}));
  arrow->SetLimitRotate({-s, 0, c});  // and to the left
  EXPECT_TRUE(Near(root->GetTransform()->Forward(), {-1, 0, 0}));
  arrow->SetLimitRotateNoLerp({0, 0, 1});
  EXPECT_TRUE(Near(root->GetTransform()->Forward(), {0, 0, 1}));

  arrow->SetSize(3.8f);
  EXPECT_EQ(root->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
  arrow->SetHeight(0.4f);
  EXPECT_FLOAT_EQ(arrow->m_Material->GetFloat(UICanvas_ArrowFill::kProgressProperty), 0.4f);

  auto* manager = GameObject::Create("Arrows")->AddComponent<UICanvasShootArrowsManager>();
  manager->uICanvasArrowFill = arrow;
  Send(DisPatcherCommonClass::m_SendDataShootDir, Vector3{1, 0, 0});  // red, first half
  EXPECT_TRUE(Near(root->GetTransform()->Forward(), {1, 0, 0}));
  manager->HideOrShow(true);
  EXPECT_TRUE(arrowObject->ActiveSelf());
  manager->HideOrShow(std::string("no"));
  EXPECT_TRUE(arrowObject->ActiveSelf());
}

TEST_F(HudAimingTest, PassPivotsShowForOneFrameAndFillTimeSwitchesOnlyOnChange) {
  GameObject* role = GameObject::Create("Role");
  auto* rotate = role->AddComponent<UICanvas_PassRotate_Role>();
  GameObject* point = Child(role, "Point1");
  point->SetActive(false);
  rotate->m_TranPoint1 = point->GetTransform();
  engine::Transform* mate = GameObject::Create("Mate")->GetTransform();
  mate->SetPosition({3, 5, 4});
  rotate->tran1 = mate;
  rotate->SetPoint1Show(true);
  EXPECT_TRUE(point->ActiveSelf());
  // The mate is at (3, 5, 4): height is ignored, so the ground distance is 5, from the 3 and the
  // 4.
  EXPECT_NEAR(point->GetTransform()->LocalScale().z, 5 * UICanvas_PassRotate_Role::kLengthScale, 1e-4f);
  // Showing lasts for one frame: a caller that wants the pivot to stay has to call
  // SetPoint1Show(true) again on each one.
  Frames(1);
  EXPECT_FALSE(point->ActiveSelf());

  GameObject* fill = GameObject::Create("Fill");
  auto* fillTime = fill->AddComponent<UICanvas_FillTime>();
  Frames(1);
  EXPECT_FALSE(fill->ActiveSelf());  // hidden at its first frame
  fillTime->SetUIShow(true);
  EXPECT_TRUE(fill->ActiveSelf());
  fillTime->SetUIShow(true);
  EXPECT_TRUE(fill->ActiveSelf());
}

// The local frame-sync hero finds its shot arrow and pass line among its HUD children: the HUD's own
// arrow and line are its aim markers.
TEST_F(HudAimingTest, TheLocalFrameSyncHeroTakesTheHudArrowAndPassLine) {
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  auto* arrow = engine::GameObject::Create("UICanvas_Arrows_Role", hero->GetTransform())->AddComponent<UICanvas_ArrowFill>();
  auto* line = engine::GameObject::Create("UICanvas_Pass_Role", hero->GetTransform())->AddComponent<UICanvasPassBallLine>();
  // Added last, when both children are in place. The test assigns neither field, so the values
  // checked below come from the hero's own lookup. Arrow and line are bare here and have to step
  // with root, pivot and end marker unset.
  auto* lead = hero->AddComponent<FrameSync::LeadCtrl>();
  engine.Step(0.02f);
  EXPECT_EQ(lead->m_ArrowFill.Get(), arrow);
  EXPECT_EQ(lead->m_PassLine.Get(), line);
}

}  // namespace
}  // namespace Match
