#pragma once
// Scene try-outs for test scenes: transforms, number conversions, object creation and scene loads.
// Main thread only.
//   ScaleTest         at the first frame creates an object named like this one with its world
//                     scale, position and rotation, and a box collider.
//   ForwardTest       at the first frame logs whether its rotation applied to the forward axis is
//                     its forward, then the deterministic number made from 1.51111 as a number, as
//                     text, as its raw integer and rebuilt from that raw.
//   TargetDis         dis: the distance between the two targets when `target` holds exactly two,
//                     else 0; shown by its GUI pass in a label area at (100, 0), 600 x 600.
//   TestCreate        a click on createButton (wired at the first frame) creates a copy of
//                     testObjPre.
//   TestRestartScene  enabled or disabled, so is the MastAnimation on its object.
//   LoadExamples      LoadExample(level) loads the scene named `level` (for buttons).
//   Test              when created, every control clip of the director's timeline track number
//                     trackIndex activates sourceGameObject (its exposed name cleared).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/ui/Selectable.h"

namespace DevTools {

class ScaleTest : public engine::Behaviour {
 protected:
  void Start() override;
};

class ForwardTest : public engine::Behaviour {
 protected:
  void Start() override;
};

class TargetDis : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> target;
  float dis = 0.0f;

 protected:
  void Start() override { dis = 0.0f; }
  void Update() override;
  void OnGUI() override;
};

class TestCreate : public engine::Behaviour {
 public:
  engine::Ref<ui::Button> createButton;
  std::shared_ptr<engine::Prefab> testObjPre;

 protected:
  void Start() override;
};

class TestRestartScene : public engine::Behaviour {
 protected:
  void OnEnable() override { SetAnimationEnabled(true); }
  void OnDisable() override { SetAnimationEnabled(false); }

 private:
  void SetAnimationEnabled(bool enabled) const;
};

class LoadExamples : public engine::Behaviour {
 public:
  static void LoadExample(std::string_view level);
};

class Test : public engine::Behaviour {
 public:
  engine::Ref<timeline::TimelineDirector> timelineDirector;
  int trackIndex = 0;
  engine::Ref<engine::GameObject> sourceGameObject;

 protected:
  void Awake() override;
};

}  // namespace DevTools
