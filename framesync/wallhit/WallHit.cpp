/*
 * Passes wall contacts on to whoever shows or tracks them, keeping no state here. A synced
 * collision goes to the shared shield, a trigger event to the LeadCtrl found on the collider's
 * object.
 */
#include "framesync/wallhit/WallHit.h"

#include <spdlog/spdlog.h>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/wallhit/MainHitShield.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physfix/scene/PhysCollision.h"

namespace FrameSync {

void hitShield::OnSyncedCollisionEnter(const physfix::PhysCollision& collision) {
  spdlog::info("碰撞墙壁！");
  MainHitShield* shield = MainHitShield::instance();
  // Checked after the log line, so a contact is logged even when no ripple can start.
  if (shield == nullptr || collision.gameObject == nullptr) return;
  const engine::Vector3 at = collision.gameObject->GetTransform()->Position();
  shield->PlayEffect({at.x, at.y, at.z, 0.0f}, engine::Time::ElapsedTime());
}

// LeadCtrl counts overlapping volumes, so each enter needs its matching exit.
void HitWell::OnTriggerEnter(engine::Collider& other) {
  if (auto* lead = other.GetGameObject()->GetComponent<LeadCtrl>()) lead->EnterWall();
}

void HitWell::OnTriggerExit(engine::Collider& other) {
  if (auto* lead = other.GetGameObject()->GetComponent<LeadCtrl>()) lead->LeaveWall();
}

}  // namespace FrameSync
