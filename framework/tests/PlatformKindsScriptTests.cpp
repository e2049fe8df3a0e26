// The platform packages driven from scripts alone, through the client's script state: the gesture
// record a listener reads, the camera rig's live camera and blends, both skeletal runtimes, the
// fixed-point bodies and the UI's event triggers, driven-property tracker and value setters.
#include "framework/input/InputManager.h"
#include "framework/tests/ScriptUiFixture.h"
#include "platform/engine/Resources.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysSceneTypes.h"
#include "platform/physfix/scene/PhysWorldManager.h"
#include "platform/skeletal2d/AnimationSet.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"

namespace Corvane {
namespace {

class PlatformKindsScript : public testing_support::ScriptUiFixture {
 protected:
  // note() turns its argument into text and seen() empties the list as it returns it, so each
  // Seen() reports only what came after the one before.
  PlatformKindsScript() {
    Run("got = {} function note(s) got[#got + 1] = tostring(s) end "
        "function seen() local s = table.concat(got, ',') got = {} return s end");
  }
  static std::string Seen() { return Run("return seen()"); }
  // Advances the engine by a chosen time, so tests can count in seconds: six default steps are 0.6
  // s.
  void Steps(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) engine.Step(seconds);
  }
};

TEST_F(PlatformKindsScript, AListenerReadsTheGestureRecordAndTheRecognizersSwitches) {
  auto* input = AppFacade::Instance().AddManager<InputManager>(ManagerName::Input);
  // Both pickers find nothing, so the swipe belongs to no object or control. The listener was
  // added with nil as its object and gets the manager's own GameManager as key.
  input->Recognizer()->SetObjectPicker([](engine::Vector2) { return nullptr; });
  input->Recognizer()->SetUIPicker([](engine::Vector2) { return nullptr; });
  ASSERT_EQ(Run(R"(
    local input = LuaHelper.GetInputManager()
    input:AddEvent(GestureEvent.TouchSwipeEnd, nil, function(g, key)
      note(string.format('%s %s %d %.0f,%.0f %.0f %.0f %s', g.type, tostring(g.type == GestureEvent.TouchSwipeEnd),
                         g.swipe, g.startPosition.x, g.position.x, g.swipeVector.x, g.swipeLength, key.name))
    end)
    recognizer = input.transform:Find('GestureRecognizer').gameObject:GetComponent('GestureRecognizer')
    recognizer.enablePinch = false
    recognizer.longTapTime = 3)"),
            "");
  Frame();  // registrations land at the end of the frame
  Press({100, 100});
  Move({200, 100});
  Move({300, 110});
  Release({300, 110});
  // The swipe runs from (100,100) to (300,110). Its length is the square root of 200² + 10², about
  // 200.2, printed as 200, and the direction 2 is SwipeDirection.Right, as the next check shows.
  EXPECT_EQ(Seen(), "TouchSwipeEnd true 2 100,300 200 200 GameManager");
  // enableTwist was not touched and keeps its default, which shows that the switches are
  // independent.
  EXPECT_EQ(Run("return string.format('%s %s %.0f %d', tostring(recognizer.enablePinch), "
                "tostring(recognizer.enableTwist), recognizer.longTapTime, SwipeDirection.Right)"),
            "false true 3 2");
  EXPECT_FALSE(input->Recognizer()->PinchEnabled());
}

TEST_F(PlatformKindsScript, AVirtualCamerasPriorityChangesTheBrainsLiveCamera) {
  // Wide is live at first because 20 is above the priority Close starts with. The lens is read,
  // changed and assigned back as a whole.
  ASSERT_EQ(Run(R"(
    brain = GameObject.New('Main Camera'):AddComponent('CameraBrain')
    brain.defaultBlend = CameraBlendDefinition.New(CameraBlendDefinition.Style.Linear, 1)
    local function camera(name, x)
      local go = GameObject.New(name)
      go.transform.position = Vector3.New(x, 0, 0)
      return go:AddComponent('VirtualCamera')
    end
    wide, close = camera('Wide', 0), camera('Close', 10)
    wide.Priority = 20
    local lens = close.lens lens.fieldOfView = 30 close.lens = lens)"),
            "");
  Steps(1);
  EXPECT_EQ(Run("return brain.ActiveVirtualCamera.gameObject.name .. ' ' .. tostring(brain.IsBlending)"),
            "Wide false");
  Run("close.Priority = 30");
  Steps(6);  // the switch, then half of the one-second blend
  // Halfway through a linear blend each value is the mean of both cameras: x is (0 + 10) / 2 = 5,
  // and the field of view (60 + 30) / 2 = 45.
  EXPECT_EQ(Run("local b = brain.ActiveBlend return string.format('%s %s %.1f %.1f %.1f %.0f', "
                "brain.ActiveVirtualCamera.gameObject.name, b.from.gameObject.name, b.elapsed, "
                "b.definition:Weight(0.5), brain.CurrentState.position.x, brain.CurrentState.lens.fieldOfView)"),
            "Close Wide 0.5 0.5 5.0 45");
  // These steps take the blend past its full second, so the state must equal Close's own values
  // with nothing of Wide left.
  Steps(6);
  EXPECT_EQ(Run("return string.format('%s %.1f %.0f', tostring(brain.IsBlending), brain.CurrentState.position.x, "
                "brain.CurrentState.lens.fieldOfView)"),
            "false 10.0 30");

  // A target group framed by the live camera: the members' weighted centre.
  ASSERT_EQ(Run(R"(
    local group = GameObject.New('Players'):AddComponent('TargetGroup')
    local a, b = GameObject.New('A').transform, GameObject.New('B').transform
    a.position = Vector3.New(-4, 0, 0) b.position = Vector3.New(8, 0, 0)
    group.Targets = {TargetGroup.Target.New(a, 1, 1), TargetGroup.Target.New(b, 3, 1)}
    close.LookAt = group.transform
    note(#group.Targets) note(group.Targets[2].weight) note(string.format('%.0f', group.Sphere.centre.x)))"),
            "");
  // The centre is (-4 * 1 + 8 * 3) / (1 + 3) = 20 / 4 = 5, pulled towards the heavier member.
  EXPECT_EQ(Seen(), "2,3,5");
}

TEST_F(PlatformKindsScript, BothSkeletalRuntimesPlayWhatAScriptSets) {
  // The lengths set the step counts below: a single jump takes 0.3 s, and two in a row take 0.6 s.
  engine::Resources::Add("Anim/Hero", std::make_shared<skeletal2d::AnimationSet>(
                                          "Hero", std::vector<skeletal2d::AnimationData>{{"idle", 1.0f}, {"jump", 0.3f}}));
  SetGlobal("hero", ui::CreateUIObject("Hero", root));
  ASSERT_EQ(Run(R"(
    local sg = hero:AddComponent('SkeletonGraphic')
    sg.skeletonData = AnimationSet.Load('Anim/Hero')
    state = sg.AnimationState
    local jump = state:SetAnimation(0, 'jump', false)
    jump.complete:AddListener(function(e) note('landed ' .. e.animation) end)
    state:AddAnimation(0, 'idle', true, 0)
    state.start:AddListener(function(e) note('start ' .. e.animation) end)
    assert(state:SetAnimation(0, 'fly', false) == nil)  -- logged, the track unchanged
    arm = hero:AddComponent('ArmatureComponent')
    arm.animations = sg.skeletonData
    arm.complete:AddListener(function(name) note('armature ' .. name) end)
    local s = arm:Play('jump', 2)
    note(s.name .. ' ' .. s.playTimes .. ' ' .. tostring(arm.isPlaying)))"),
            "");
  // Only the script's own note is there so far. Jump's start event waits for a step, so a listener
  // added after SetAnimation still hears it.
  EXPECT_EQ(Seen(), "jump 2 true");
  // At 0.4 s the graphic's jump has ended and the queued idle has begun, with complete arriving
  // before the next start. The armature is in its second jump and stays silent.
  Steps(4);
  EXPECT_EQ(Seen(), "start jump,landed jump,start idle");
  // At 0.8 s the armature has finished both plays. It reports complete once for the whole run, not
  // once per play.
  Steps(4);
  EXPECT_EQ(Seen(), "armature jump");
  // The armature has stopped but still names its last animation and the plays it counted; the
  // graphic's idle loops on.
  EXPECT_EQ(Run("local e = state:GetCurrent(0) return string.format('%s %s %s %d %s', e.animation, tostring(e.loop), "
                "tostring(arm.isPlaying), arm.lastAnimationState.currentPlayTimes, arm.lastAnimationName)"),
            "idle true false 2 jump");
  // A kept entry stays readable after its track let it go; the destroyed graphic's state does nothing.
  ASSERT_EQ(Run("kept = state:GetCurrent(0) state:ClearTracks() "
                "assert(state:GetCurrent(0) == nil) note(kept.animation)"),
            "");
  engine::Object::Destroy(engine::GameObject::Find("Hero"));
  Steps(1);
  // "idle" is the note left from the kept entry. After the destruction SetAnimation returns nil
  // and AddListener returns 0, so neither raises a script error.
  EXPECT_EQ(Run("note(tostring(state:SetAnimation(0, 'idle', true))) note(state.complete:AddListener(print)) "
                "return seen()"),
            "idle,nil,0");
}

TEST_F(PlatformKindsScript, AFixedPointBodyMovesByTheVelocityAScriptGives) {
  physfix::RegisterComponentTypes();
  // This world is separate from the engine's stepping: the ball moves only when UpdateStep is
  // called below.
  physfix::PhysWorldManager world{physfix::PhysConfig{}};
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->AddComponent<physfix::PhysRigidBody>();
  world.AddBody(*ball->AddComponent<physfix::PhysSphereCollider>());
  SetGlobal("ball", ball);
  // Gravity is switched off so that the given velocity alone decides the path. Fixed-point values
  // are built from integers or ratios: FromRatio(-1, 2) is -0.5.
  ASSERT_EQ(Run(R"(
    body = ball:GetComponent('PhysRigidBody')
    body.useGravity = false
    body.velocity = PhysVector3.New(PhysFixed.FromInt(2), PhysFixed.FromRatio(0, 1), PhysFixed.FromRatio(-1, 2))
    body.constraints = PhysConstraints.FreezeRotation
    local collider = ball:GetComponent('PhysSphereCollider')
    collider.radius = PhysFixed.FromRatio(11, 100)
    note(string.format('%d %.2f %s', collider.shape, collider.radius:AsFloat(), tostring(collider.attachedRigidbody:GetInstanceID() == body:GetInstanceID()))))"),
            "");
  EXPECT_EQ(Seen(), "0 0.11 true");
  // Fifty steps to the second are 0.02 s each, so x reaches 2 * 1 = 2.00 and z reaches -0.5 * 1 =
  // -0.50. The 112 read back is the FreezeRotation value set above.
  for (int i = 0; i < 50; ++i) world.UpdateStep();  // one second
  EXPECT_EQ(Run("local p, v = body.position, body.velocity return string.format('%.2f %.2f %.2f %d %s', "
                "p.x:AsFloat(), p.z:AsFloat(), v.x:AsFloat(), body.constraints, tostring(body.isKinematic))"),
            "2.00 -0.50 2.00 112 false");
  // A zero denominator raises a script error that pcall can catch, instead of returning a number.
  EXPECT_EQ(Run("local ok, err = pcall(PhysFixed.FromRatio, 1, 0) return err"),
            "PhysFixed.FromRatio: denominator is 0");
}

TEST_F(PlatformKindsScript, AnEventTriggerEntryCallsItsScriptFunction) {
  auto* trigger = Control<ui::EventTrigger>("Area", root, {0, 0});
  SetGlobal("trigger", trigger);
  // The failing listener sits on the press, which comes before the click within one tap, so the
  // click note proves that an error in one entry does not stop a later one.
  ASSERT_EQ(Run(R"(
    local click = EventTrigger.Entry.New()
    click.eventID = EventTriggerType.PointerClick
    click.callback:AddListener(function(data) note(string.format('click %.0f', data.position.x)) end)
    local down = EventTrigger.Entry.New()
    down.eventID = EventTriggerType.PointerDown
    down.callback:AddListener(function(data) error('a failing listener') end)
    trigger.triggers = {down, click})"),
            "");
  Frame();
  Tap({960, 540});
  EXPECT_EQ(Seen(), "click 960");
  EXPECT_TRUE(Logged("a failing listener"));
  // The trigger's own entries, changed in place.
  ASSERT_EQ(Run("local entries = trigger.triggers note(#entries) note(entries[2].eventID) "
                "entries[1].eventID = EventTriggerType.PointerUp entries[1].callback:RemoveAllListeners() "
                "entries[1].callback:AddListener(function() note('up') end)"),
            "");
  // Two entries come back in the order they were assigned; 4 is the number of PointerClick.
  EXPECT_EQ(Seen(), "2,4");
  Tap({960, 540});
  // The edits work without assigning trigger.triggers again, so the script holds the trigger's
  // real entries. Release is reported before click.
  EXPECT_EQ(Seen(), "up,click 960");
  EXPECT_EQ(trigger->triggers.at(0).eventID, ui::EventTriggerType::PointerUp);
  // The earlier chunk kept entries in a local, so it is fetched again as a global that outlives
  // the trigger.
  ASSERT_EQ(Run("entries = trigger.triggers"), "");
  engine::Object::Destroy(trigger);
  Frame();
  // An entry still held after its trigger is destroyed accepts the call but keeps no listener.
  EXPECT_EQ(Run("entries[1].callback:AddListener(print) return entries[1].callback:GetListenerCount()"), "0");
}

TEST_F(PlatformKindsScript, LayoutValuesAndTheDrivenPropertiesTrackerAreTheScripts) {
  auto* grid = ui::CreateUIObject("Grid", root)->AddComponent<ui::GridLayoutGroup>();
  auto* slider = Control<ui::Slider>("Volume", root, {0, 0});
  SetGlobal("grid", grid);
  SetGlobal("slider", slider);
  SetGlobal("cell", ui::CreateUIObject("Cell", root)->GetTransform());
  // The slider's listener is added after value is set to 8, so the only note comes from raising
  // minValue to 9, which lifts the value to 9. The tracker marks the cell as driven by the grid
  // until Clear drops both the mark and the count to 0.
  ASSERT_EQ(Run(R"(
    grid.constraint = GridLayoutGroup.Constraint.FixedRowCount
    grid.constraintCount = 3
    slider.maxValue = 10 slider.value = 8 slider.onValueChanged:AddListener(note)
    slider.minValue = 9
    tracker = DrivenRectTransformTracker.New()
    tracker:Add(grid, cell, DrivenTransformProperties.SizeDelta)
    note(cell.drivenProperties == DrivenTransformProperties.SizeDelta and cell.drivenByObject:GetInstanceID() == grid:GetInstanceID())
    tracker:Clear()
    note(cell.drivenProperties) note(tracker.count))"),
            "");
  EXPECT_EQ(Seen(), "9,true,0,0");
  // Read from the C++ side, to show that the script's setters changed the components themselves.
  EXPECT_EQ(grid->Constraint(), ui::GridConstraint::FixedRowCount);
  EXPECT_EQ(grid->ConstraintCount(), 3);
  EXPECT_FLOAT_EQ(slider->MinValue(), 9.0f);
  EXPECT_FLOAT_EQ(slider->MaxValue(), 10.0f);
}

}  // namespace
}  // namespace Corvane
