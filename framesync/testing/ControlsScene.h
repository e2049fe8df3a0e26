#pragma once
// The frame-sync controls in a test: the UI camera "GUICamera" (orthographic, 100 screen pixels per
// world unit, centred on the world origin), a world-space canvas seen through it at a hundredth of
// a world unit per canvas unit (so canvas units read as pixels from the screen centre), an event
// system fed by the engine's injected touches, the battle hub and a local hero whose HUD arrows and
// pass line record what the controls ask of them. The scripts the controls call record their
// arguments in the Lua table `calls` (UIFightCtrl.GetCurCameraViewRotation answers `viewAngle`).
#include <string>
#include <vector>

#include "framesync/FrameSyncBall.h"
#include "framesync/HudMarkers.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framesync/testing/TestMatchHub.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace FrameSync::testing_support {

class RecordingArrow final : public AimArrow {
 public:
  void SetUIShow(bool isShow) override {
    GetGameObject()->SetActive(isShow);
    shown = isShow;
  }
  void SetHeight(float process) override { fill = process; }
  void SetRotate(engine::Vector3 dir) override {
    eased = dir;
    ++easedTurns;
  }
  void SetRotateNoLerp(engine::Vector3 euler) override {
    turnedTo = euler;
    ++turns;
  }

  bool shown = false;
  float fill = -1.0f;
  engine::Vector3 turnedTo, eased;
  int turns = 0, easedTurns = 0;
};

class RecordingLine final : public AimLine {
 public:
  void ChangeState(bool Enable, engine::Transform* target) override {
    on = Enable;
    if (target != nullptr) this->target = target;
    ++changes;
  }
  bool on = true;
  engine::Transform* target = nullptr;
  int changes = 0;
};

// A ball that keeps the shot aim it is given.
class AimedBall final : public FrameSyncBall {
 public:
  void SetBallParent(bool /*IsMine*/, engine::Transform* /*target*/) override {}
  void SetBallParentNoIdentity(bool /*IsMine*/, engine::Transform* /*target*/) override {}
  [[nodiscard]] bool HasSyncRigidBody() const override { return false; }
  void FrameShoot(engine::Vector3 /*force*/) override {}
  void ChangeIdle() override {}
  void ChangeDaiQiu() override {}
  void ChangeFancyFootBall(int /*index*/, bool /*state*/) override {}
  void SetShootHighPower(float /*power*/) override {}
  [[nodiscard]] engine::Vector3 GetShootDir() const override { return ShootDir; }
  [[nodiscard]] float GetToGroundDis() const override { return 0.0f; }
  [[nodiscard]] float GetBallMoveSpeed() const override { return 0.0f; }
  [[nodiscard]] engine::Vector3 GetPosition() const override { return {}; }
  [[nodiscard]] engine::Rigidbody* GetRigidBody() const override { return nullptr; }
  [[nodiscard]] engine::Animator* GetAnimator() const override { return nullptr; }
  void RemoveFootBallAllVelocity() override {}
  void SetShootDir(engine::Vector3 dir) override { ShootDir = dir; }
  void SetShootHighForce(float /*force*/) override {}
  void SetProcress(float procress) override { Procress = procress; }

  float Procress = -1.0f;
  engine::Vector3 ShootDir;
};

class ControlsScene : public FrameSyncFixture {
 protected:
  ControlsScene();

  // A UI element of `size` at `position` canvas units from its parent's centre (the canvas's by
  // default), with a raycast image.
  ui::RectTransform* Element(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                             ui::RectTransform* parent = nullptr, bool raycast = true);
  // The screen pixel of a canvas point (canvas units from the centre).
  [[nodiscard]] static engine::Vector2 Screen(engine::Vector2 canvas) noexcept {
    return {960.0f + canvas.x, 540.0f + canvas.y};
  }
  void Frame(float seconds = 0.02f) { engine.Step(seconds); }
  void Press(engine::Vector2 screen);
  void Move(engine::Vector2 screen);
  void Release(engine::Vector2 screen);
  // Press at `from`, move through `via` (each a frame), release at the last point.
  void Drag(engine::Vector2 from, const std::vector<engine::Vector2>& via);
  // The calls recorded under `calls[name]`, each as its arguments' text joined by ",".
  [[nodiscard]] std::vector<std::string> Calls(const std::string& name) const;

  TestMatchHub hub;
  AimedBall ball;
  LeadCtrl* hero = nullptr;
  RecordingArrow* shotArrow = nullptr;
  RecordingArrow* tackleArrow = nullptr;
  RecordingLine* passLine = nullptr;
  ui::RectTransform* canvas = nullptr;
};

}  // namespace FrameSync::testing_support
