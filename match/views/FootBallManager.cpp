/*
 * Turns two simulation events into the ball's animation and outline. The subscriptions last from
 * OnEnable to OnDisable, while the animator machine is made in Start, so the handlers must cope
 * with a machine or mesh that is not there yet. Outline changes go through GetModel, which caches
 * the mesh, and OutlineMaterial, which may return null.
 */
#include "match/views/FootBallManager.h"

#include "match/animator/FSMAnimatorManagerFactory.h"
#include "match/services/MatchViewServices.h"
#include "match/views/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"

namespace Match {

void FootBallManager::Start() {
  fSMAnimatorManager = FSMAnimatorManagerFactory::Create(GetGameObject(), Sim::RoleTypeEnum::FootBall);
  fSMAnimatorManager->ChangeState(Sim::QFSMAnimatorEnum::Idle);
  if (MatchViewServices* services = MatchViewServices::Current()) services->SetFootball(GetGameObject());
  GetModel();
}

void FootBallManager::OnEnable() {
  events_.Subscribe<Sim::EventFSMBallAnimator>([this](const Sim::EventFSMBallAnimator& e) { UpdateAnimator(e); });
  events_.Subscribe<Sim::EventFootBallRight>([this](const Sim::EventFootBallRight& e) { UpdateFootBallOutLine(e); });
}

// The handlers capture this; dropping them here also keeps a re-enabled ball from handling each
// event twice.
void FootBallManager::OnDisable() { events_.Clear(); }

void FootBallManager::Update() {
  if (fSMAnimatorManager) fSMAnimatorManager->Update();
}

void FootBallManager::UpdateAnimator(const Sim::EventFSMBallAnimator& event) {
  // Events may arrive before the first frame made the machine.
  if (!fSMAnimatorManager) return;
  const auto state = static_cast<Sim::QFSMAnimatorEnum>(event.state);
  if (fSMAnimatorManager->fSMAnimatorBaseDic.contains(state)) fSMAnimatorManager->ChangeState(state);
}

void FootBallManager::UpdateFootBallOutLine(const Sim::EventFootBallRight& event) {
  // Hiding changes the width alone, so the material and the color field keep the last holder's
  // colour.
  if (event.teamFlag == static_cast<std::int32_t>(Sim::TeamFlag::None)) {
    ShowFootBallFlagOutLine(false);
    return;
  }
  ShowFootBallFlagOutLine(true);
  const MatchViewServices* services = MatchViewServices::Current();
  // Without services the local team is unknown and the holder counts as an opponent.
  const bool ours = services != nullptr && event.teamFlag == static_cast<std::int32_t>(services->LocalPlayer().teamFlag);
  color = ours ? RoleManager::kTeamColor : RoleManager::kEnemyColor;
  if (const auto material = OutlineMaterial()) material->SetColor(RoleManager::kOutlineColorProperty, color);
}

void FootBallManager::ShowFootBallFlagOutLine(bool show) {
  GetModel();
  if (const auto material = OutlineMaterial()) material->SetFloat(RoleManager::kOutlineWidthProperty, show ? RoleManager::kOutlineWidth : 0.0f);
}

void FootBallManager::SetFootBallFlagOutLineColor(bool isEnemy) {
  color = isEnemy ? RoleManager::kEnemyColor : RoleManager::kTeamColor;
}

void FootBallManager::GetModel() {
  // A mesh found once is kept. While the object has fewer than two children nothing is stored, and
  // the next call looks again.
  if (model) return;
  const engine::Transform* self = GetGameObject()->GetTransform();
  if (self->ChildCount() > kModelChild) model = self->GetChild(kModelChild)->GetGameObject();
}

// Gives null when the mesh, its skinned renderer or the material is missing, so callers have to
// check before setting a property.
std::shared_ptr<engine::Material> FootBallManager::OutlineMaterial() {
  engine::GameObject* mesh = model.Get();
  auto* renderer = mesh != nullptr ? mesh->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  return renderer != nullptr ? renderer->GetMaterial() : nullptr;
}

}  // namespace Match
