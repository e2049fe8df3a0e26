#pragma once
// FootballSceneObjectManager: behaviour component holding the goal, goal-effect and net objects of a
// football scene; element 0 of footballNet carries the net animation the battle scene resets. The
// fields are read and written by the scripts. A template names the objects ("redGoal", "blueGoal":
// a path; "redGoalBrid", "blueGoalBrid", "footballNet": comma-separated paths), found in the scene
// when the component is created; a name not found is logged and left out. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Match {

class FootballSceneObjectManager : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> redGoal, blueGoal;
  std::vector<engine::Ref<engine::GameObject>> redGoalBrid, blueGoalBrid, footballNet;

  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Awake() override;

 private:
  engine::PropertyMap names_;  // what the template named, found at Awake
};

}  // namespace Match
