/*
 * Builds a small scene for input tests and turns scripted touches into engine frames. The
 * constructor loads the recording scripts, then makes the camera and canvas, then the hero with
 * its recording markers, and runs one frame. Tests then place elements and press, move and release
 * touch 0. The gesture methods step the engine themselves, so the results can be read from the
 * markers, the ball or Calls afterwards.
 */
#include "framesync/testing/ControlsScene.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace FrameSync::testing_support {
namespace {

// Each recording function stores its arguments as one string. A vector becomes x;y;z rounded to
// thousandths, so 1.23456 reads 1.235, and a nil argument keeps its place as the word nil. A call
// without arguments is stored as an empty string.
constexpr const char* kScripts = R"(
calls = {}
viewAngle = 0
-- Thousandths, without a sign on zero.
local function fixed3(x)
  local y = math.floor(x * 1000 + 0.5) / 1000
  if y == 0 then y = 0 end
  return string.format('%.3f', y)
end
local function record(name, ...)
  local args = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    if type(v) == 'userdata' and v.x ~= nil then v = fixed3(v.x) .. ';' .. fixed3(v.y) .. ';' .. fixed3(v.z) end
    args[#args + 1] = tostring(v)
  end
  calls[name] = calls[name] or {}
  table.insert(calls[name], table.concat(args, ','))
end
UIFightCtrl = {}
function UIFightCtrl.GetCurCameraViewRotation() return viewAngle end
function UIFightCtrl.FightLongTouch() record('FightLongTouch') end
function UIFightCtrl.FightLongTouchModle3() record('FightLongTouchModle3') end
PVPRoleManager = {}
function PVPRoleManager.ShootPhysicalPowerCheck(...) record('ShootPhysicalPowerCheck', ...) end
function PVPRoleManager.ShootBallModel3(...) record('ShootBallModel3', ...) end
function PVPRoleManager.InterceptionFootBallCheck(...) record('InterceptionFootBallCheck', ...) end
DataManager = {}
function DataManager.IsReconnection() return false end
)";

template <class Marker>
Marker* MarkerChild(engine::GameObject* hero, const char* name) {
  engine::GameObject* child = engine::GameObject::Create(name, hero->GetTransform());
  return child->AddComponent<Marker>();
}

}  // namespace

ControlsScene::ControlsScene() {
  EXPECT_EQ(Run(kScripts), "");
  engine::GameObject* eye = engine::GameObject::Create("GUICamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  // A half height of 5.4 shows 10.8 world units, which the canvas below fills exactly: 1080 units
  // at scale 0.01. Canvas point (200, -100) thus lies at world (2, -1) and on pixel (1160, 440).
  camera->ReadProperties({{"orthographic", "true"}, {"orthographicSize", "5.4"}});
  eye->GetTransform()->SetPosition({0, 0, -10});

  engine::GameObject* canvasObject = ui::CreateUIObject("MatchCanvas");
  auto* uiCanvas = canvasObject->AddComponent<ui::Canvas>();
  uiCanvas->SetRenderMode(ui::RenderMode::WorldSpace);
  uiCanvas->SetWorldCamera(camera);
  canvas = dynamic_cast<ui::RectTransform*>(canvasObject->GetTransform());
  canvas->SetSizeDelta({1920, 1080});
  canvas->SetPosition({0, 0, 0});
  canvas->SetLocalScale({0.01f, 0.01f, 0.01f});
  engine::GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();

  engine::GameObject* body = Hero("Lead");
  shotArrow = MarkerChild<RecordingArrow>(body, "UICanvas_Arrows_Role");
  tackleArrow = MarkerChild<RecordingArrow>(body, "UICanvas_Tackle_Role");
  passLine = MarkerChild<RecordingLine>(body, "UICanvas_Pass_Role");
  hero = body->AddComponent<LeadCtrl>();
  // Hero() hands the object over inactive; it is switched on only now that the markers and the
  // controller are attached.
  body->SetActive(true);
  hub.local = hero;
  hub.ball = &ball;
  hero->m_fsm = std::make_shared<SyncRoleFSMMgr>(hero);
  Frame();
}

ui::RectTransform* ControlsScene::Element(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                          ui::RectTransform* parent, bool raycast) {
  auto* rect = dynamic_cast<ui::RectTransform*>(
      ui::CreateUIObject(name, parent != nullptr ? parent : canvas)->GetTransform());
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  if (raycast) rect->GetGameObject()->AddComponent<ui::Image>();
  return rect;
}

void ControlsScene::Press(engine::Vector2 screen) {
  engine.GetInput().TouchDown(0, screen);
  Frame();
}

void ControlsScene::Move(engine::Vector2 screen) {
  engine.GetInput().TouchMove(0, screen);
  Frame();
}

void ControlsScene::Release(engine::Vector2 screen) {
  engine.GetInput().TouchUp(0, screen);
  Frame();
  Frame();  // the ended touch goes away
}

void ControlsScene::Drag(engine::Vector2 from, const std::vector<engine::Vector2>& via) {
  Press(from);
  for (const engine::Vector2& p : via) Move(p);
  // Without via points this is a tap, released where it was pressed. With two points the whole
  // drag takes five frames, as Release runs two.
  Release(via.empty() ? from : via.back());
}

std::vector<std::string> ControlsScene::Calls(const std::string& name) const {
  std::vector<std::string> out;
  for (int i = 1;; ++i) {
    // Lua counts an empty string as true, so a call without arguments is still returned; a missing
    // entry or a name never called gives the end mark. The name is pasted between single quotes
    // and must not contain one.
    const std::string v =
        Run("local c = calls['" + name + "'] return c and c[" + std::to_string(i) + "] or '<end>'");
    if (v == "<end>") return out;
    out.push_back(v);
  }
}

}  // namespace FrameSync::testing_support
