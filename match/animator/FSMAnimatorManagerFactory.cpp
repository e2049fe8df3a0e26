/*
 * Turns a role type into a machine held by a shared_ptr, which the hero machines need because
 * their script calls take shared_from_this.
 */
#include "match/animator/FSMAnimatorManagerFactory.h"

#include "match/animator/FSMAnimatorManagerByFootBall.h"
#include "match/animator/FSMAnimatorManagerRoleBase.h"

namespace Match {

std::shared_ptr<FSMAnimatorManagerBase> FSMAnimatorManagerFactory::Create(engine::GameObject* model,
                                                                          Sim::RoleTypeEnum roleTypeEnum) {
  switch (roleTypeEnum) {
    case Sim::RoleTypeEnum::Kestrovan: return std::make_shared<FSMAnimatorManagerByKestrovan>(model);
    case Sim::RoleTypeEnum::FootBall: return std::make_shared<FSMAnimatorManagerByFootBall>(model);
  }
  // Its registry is empty, so each ChangeState on it returns false.
  return std::make_shared<FSMAnimatorManagerBase>(model);
}

}  // namespace Match
