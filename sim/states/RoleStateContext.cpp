/*
 * Fills one set of lookup memos with a role's records, so that later contexts can skip the
 * lookups.
 */
#include "sim/states/RoleStateContext.h"

#include "sim/match/DebugFlag.h"

namespace Sim::Custom::Logic::FSMAnimator {

void RoleStateContext::Remember(simfw::Frame& frame, EntityHandle entity,
                                simfw::Frame::LookupMemo* memo) noexcept {
  memo[0].component = RoleBase::GetInstance(frame, entity);
  memo[1].component = PlayerState::GetInstance(frame, entity);
  memo[2].component = QFSMAnimatorManager::GetInstance(frame, entity);
  memo[3].component = QFSMAnimatorState::GetInstance(frame, entity);
  memo[4].component = frame.GetComponent<simfw::SimTransform>(entity);
  memo[5].component = frame.GetComponent<simfw::CharacterMover>(entity);
  const bool valid = memo[0].component != nullptr && memo[1].component != nullptr &&
                     memo[2].component != nullptr && memo[3].component != nullptr &&
                     memo[4].component != nullptr;
  // A missing record is remembered too, so the role stays invalid until the set is filled again.
  memo[kValidMemo].entry = valid ? 1 : 0;
  memo[kDummyMemo].entry = frame.HasComponent<DebugFlag>(entity) ? 1 : 0;
  // These three fields are the key the constructor compares. Entities 5 and 37 share set 5 (37 %
  // 32), and the differing owner makes each refill it.
  memo[0].version = frame.StructureVersion();
  memo[0].owner = entity.index;
  memo[0].entry = entity.version;
}

}  // namespace Sim::Custom::Logic::FSMAnimator
