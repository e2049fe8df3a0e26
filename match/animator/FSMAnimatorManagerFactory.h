#pragma once
// Makes the machine of a model by role type: Kestrovan a hero machine (FSMAnimatorManagerByKestrovan),
// FootBall the ball's, any other value a machine without states. Main thread only.
#include <memory>

#include "match/animator/FSMAnimatorManagerBase.h"
#include "sim/record/Enums.h"

namespace Match {

class FSMAnimatorManagerFactory {
 public:
  [[nodiscard]] static std::shared_ptr<FSMAnimatorManagerBase> Create(engine::GameObject* model, Sim::RoleTypeEnum roleTypeEnum);
};

}  // namespace Match
