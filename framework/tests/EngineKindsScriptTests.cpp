// The engine's kinds driven from scripts alone: a camera's projection, a renderer's materials, the UI
// toolkit's controls with their events, and tweens with their sequences and callbacks.
#include "framework/tests/ScriptUiFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace Corvane {
namespace {

class EngineKindsScript : public testing_support::ScriptUiFixture {
 protected:
  EngineKindsScript() {
    // note() collects texts in a global list, and seen() joins them with commas and empties it.
    // Each Seen() therefore reports what happened since the one before, and calling it has an
    // effect on the next check.
    Run("got = {} function note(s) got[#got + 1] = tostring(s) end "
        "function seen() local s = table.concat(got, ',') got = {} return s end");
  }
  static std::string Seen() { return Run("return seen()"); }
};

TEST_F(EngineKindsScript, ACameraProjectsAndKeepsItsSettings) {
  auto* eye = engine::GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  // A point straight ahead lands in the middle of the view, 0.50 0.50, with its distance 10 as
  // depth. In the orthographic case a size of 2 is half the visible height, so y = 1 gives 0.5 + 1
  // / 4 = 0.75. The numbers after that are the enum and mask values read back as ints.
  EXPECT_EQ(Run(R"(
    local cam = Camera.main
    cam.fieldOfView = 90 cam.clearFlags = CameraClearFlags.SolidColor cam.backgroundColor = Color.New(1, 0, 0, 1)
    cam.cullingMask = 5 cam.depthTextureMode = DepthTextureMode.Depth
    local ahead = cam:WorldToViewportPoint(Vector3.New(0, 0, 10))
    cam.orthographic = true cam.orthographicSize = 2
    local up = cam:WorldToViewportPoint(Vector3.New(0, 1, 10))
    return string.format('%.2f %.2f %.2f %.2f %d %d %d %s %.1f', ahead.x, ahead.y, ahead.z, up.y, cam.clearFlags,
                         cam.cullingMask, cam.depthTextureMode, tostring(cam.orthographic), cam.backgroundColor.r))"),
            "0.50 0.50 10.00 0.75 2 5 1 true 1.0");
}

TEST_F(EngineKindsScript, ARendererGivesItsSharedAndOwnMaterials) {
  auto* body = engine::GameObject::Create("Body");
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  auto shader = std::make_shared<engine::Shader>("Standard");
  renderer->SetSharedMaterials({std::make_shared<engine::Material>("Skin", shader),
                                std::make_shared<engine::Material>("Cloth", shader)});
  SetGlobal("renderer", static_cast<engine::Renderer*>(renderer));
  // Lua counts from 1, so shared[2] is "Cloth". Reading `materials` makes the renderer's own
  // copies, named with "(Instance)". `shared` still has 2 entries at the end because it was read
  // before the list was replaced by one with a single entry.
  EXPECT_EQ(Run(R"(
    local shared = renderer.sharedMaterials
    local own = renderer.materials
    renderer.enabled = false
    renderer.sharedMaterials = { shared[2] }
    return #shared .. ' ' .. own[1].name .. ' ' .. renderer.sharedMaterial.name .. ' ' .. #renderer.sharedMaterials ..
           ' ' .. tostring(renderer.enabled) .. ' ' .. renderer.reflectionProbeUsage)"),
            "2 Skin (Instance) Cloth 1 false 1");
}

TEST_F(EngineKindsScript, ControlEventsTakeScriptListenersAndAFailingOneIsLoggedOnly) {
  auto* button = Control<ui::Button>("Ok", root, {0, 0});
  auto* slider = Control<ui::Slider>("Volume", root, {0, -200});
  SetGlobal("button", button);
  SetGlobal("slider", slider);
  // `first` is a named global so that the test can remove it later; it is added twice on purpose
  // of the counts below. The range and wholeNumbers are set without causing a note, as the first
  // Seen() shows.
  Run(R"(
    function first() note('first') end
    button.onClick:AddListener(function() error('listener broke') end)
    button.onClick:AddListener(first)
    button.onClick:AddListener(first)
    slider.onValueChanged:AddListener(function(v) note('v' .. v) end)
    slider:SetRange(0, 10) slider.wholeNumbers = true)");
  // Hits the button, which sits at offset 0,0; the slider lies 200 units away and stays untouched.
  Tap({960, 540});
  EXPECT_EQ(Seen(), "first,first");  // the failing listener stops neither the click nor the others
  EXPECT_TRUE(Logged("listener broke"));
  EXPECT_TRUE(Logged("stack traceback"));
  // One call removes both entries of `first`, so of three listeners the failing one is left.
  EXPECT_EQ(Run("button.onClick:RemoveListener(first) return button.onClick:GetListenerCount()"), "1");
  // With wholeNumbers set, 3.6 becomes 4 and the listener hears that value. The second call
  // changes the value to 1 silently, so "v4" is the single note.
  Run("slider.value = 3.6 slider:SetValueWithoutNotify(1)");
  EXPECT_EQ(Seen(), "v4");
  // The normalized value is (1 - 0) / (10 - 0) = 0.10.
  EXPECT_EQ(Run("return string.format('%g %.2f', slider.value, slider.normalizedValue)"), "1 0.10");

  // A destroyed control's event handle does nothing.
  Run("clicks = button.onClick");
  engine::Object::Destroy(button->GetGameObject());
  Frame();
  // The script still holds the handle after its button is gone. Adding, invoking and counting must
  // neither raise an error nor run `first`.
  EXPECT_EQ(Run("clicks:AddListener(first) clicks:Invoke() return clicks:GetListenerCount()"), "0");
  EXPECT_EQ(Seen(), "");
}

TEST_F(EngineKindsScript, RectTransformsGraphicsAndScrollViewsFromScripts) {
  auto* panel = Element("Panel", root, {0, 0}, {400, 300});
  auto* image = panel->GetGameObject()->AddComponent<ui::Image>();
  SetGlobal("panel", panel);
  SetGlobal("image", image);
  // The height of 100 from sizeDelta is replaced by 50 while the width stays 200. A fillAmount of
  // 1.5 is cut to 1, and the type Filled reads back as 3.
  EXPECT_EQ(Run(R"(
    panel.pivot = Vector2.New(0, 0) panel.sizeDelta = Vector2.New(200, 100)
    panel.anchoredPosition = Vector2.New(10, 20)
    panel:SetSizeWithCurrentAnchors(RectTransform.Axis.Vertical, 50)
    image.type = Image.Type.Filled image.fillAmount = 1.5 image.color = Color.New(0, 1, 0, 0.5)
    local r = panel.rect
    return r.width .. 'x' .. r.height .. ' ' .. panel.anchoredPosition.x .. ',' .. panel.anchoredPosition.y .. ' ' ..
           image.type .. ' ' .. image.fillAmount .. ' ' .. image.color.a .. ' ' .. tostring(image.canvas ~= nil) ..
           ' ' .. #panel:GetWorldCorners())"),
            "200x50 10,20 3 1 0.5 true 4");
  // Checks that the function is exposed to scripts, without calling it.
  EXPECT_EQ(Run("return Canvas.ForceUpdateCanvases == nil"), "false");
}

TEST_F(EngineKindsScript, TweensAndSequencesRunFromScripts) {
  auto* card = ui::CreateUIObject("Card", root);
  SetGlobal("card", card->GetTransform());
  // The sequence scales for 0.1 s, notes "grown", waits another 0.1 s, runs the failing callback
  // and then completes. `seq` and `last` are globals because later chunks read them, while `move`
  // can be local.
  Run(R"(
    local move = Tween.Move(card, Vector3.New(100, 0, 0), 0.1)
    move:SetEase(Ease.Linear)
    move:OnComplete(function() note('moved') end)
    seq = Sequence.New()
    seq:Append(Tween.ScaleLocal(card, Vector3.New(2, 2, 2), 0.1))
    seq:AppendCallback(function() note('grown') end)
    seq:AppendInterval(0.1)
    seq:AppendCallback(function() error('late callback broke') end)
    seq:OnComplete(function() note('done') end)
    Tween.Value(0, 1, 0.1, function(v) last = v end))");
  // These frames have to cover the whole sequence, 0.1 + 0.1 = 0.2 s, or "done" would be missing.
  for (int i = 0; i < 20; ++i) Frame();
  // The move and the scaling both take 0.1 s, and the move was created first, so "moved" comes
  // before "grown". The error in the late callback does not keep "done" from following.
  EXPECT_EQ(Seen(), "moved,grown,done");
  EXPECT_TRUE(Logged("late callback broke"));
  EXPECT_FLOAT_EQ(card->GetTransform()->Position().x, 100.0f);
  EXPECT_FLOAT_EQ(card->GetTransform()->LocalScale().x, 2.0f);
  // The value tween has to finish exactly on its end value, not just near it.
  EXPECT_EQ(Run("return last"), "1");
  // Finished tweens no longer count for their target, and a completed sequence reports itself
  // inactive.
  EXPECT_EQ(Run("return Tween.TweensOf(card) .. ' ' .. tostring(seq.isActive)"), "0 false");
}

}  // namespace
}  // namespace Corvane
