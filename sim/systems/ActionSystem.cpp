#include "sim/systems/ActionSystem.h"

#include "platform/simfw/Frame.h"
#include "sim/GameManager.h"
#include "sim/QFSMAnimatorManager.h"

namespace Sim::Custom::System {

void ActionSystem::Update(simfw::Frame& frame, EntityHandle entity, PlayerID& /*id*/, PlayerState& /*state*/,
                          simfw::CharacterMover& /*mover*/) {
  const GameManager* game = frame.GetSingleton<GameManager>();
  if (game == nullptr || !game->openBall) return;
  if (QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, entity)) machine->Update(frame);
}

void ActionSystem::TacklesInBall(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || !game->playerEntityRefDic.IsAllocated()) return;
  for (const auto& entry : frame.ResolveDictionary(game->playerEntityRefDic)) {
    QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, entry.value);
    if (machine != nullptr && machine->currentState == QFSMAnimatorEnum::HoldBallRun) {
      machine->ChangeState(frame, QFSMAnimatorEnum::Idle);
    }
  }
}

}  // namespace Sim::Custom::System
