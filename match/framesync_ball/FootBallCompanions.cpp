/*
 * Turns contacts reported by the deterministic physics into flags, an effect, a velocity change
 * and sounds. The ball's own component keeps its flags by pairing the enter and exit callbacks.
 * The goal-side components find the ball in two ways: one takes it from the object that hit, the
 * other asks the match hub and ignores the collision. Both act only while the ball's m_IsFootBall
 * is set.
 */
#include "match/framesync_ball/FootBallCompanions.h"

#include <spdlog/spdlog.h>

#include "framework/sound/AudioController.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysCollision.h"
#include "platform/physfix/scene/PhysEngineConversions.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"

namespace Match {
namespace {

bool OnLayer(const physfix::PhysCollision& collision, const char* layer) {
  // A collision without a game object counts as being on no layer.
  return collision.gameObject != nullptr &&
         collision.gameObject->GetLayer() == engine::LayerMask::NameToLayer(layer);
}

// The match's frame-sync ball, when the hub has one.
FootBallControllerComponent* MatchBall() {
  // The result is null with no hub, with no ball in it, or with a ball of another class, so
  // callers need just one check.
  const FrameSync::MatchHub* hub = FrameSync::MatchHub::Instance();
  return hub != nullptr ? dynamic_cast<FootBallControllerComponent*>(hub->footBall()) : nullptr;
}

void Play(std::initializer_list<const char*> items) {
  Corvane::AudioController* audio = Corvane::AudioController::Instance();
  // Without an audio controller the sounds are skipped silently.
  if (audio == nullptr) return;
  for (const char* item : items) audio->Play(item);
}

}  // namespace

void FootBallPhysicsComponent::OnSyncedCollisionEnter(const physfix::PhysCollision& collision) {
  if (OnLayer(collision, kNetLayer)) {
    hitWall = true;
    // The log shows the ball's own position, or zero without a PhysTransform, while the effect
    // below is placed at the first contact point.
    const auto* t = GetComponent<physfix::PhysTransform>();
    const physfix::PhysVector3 at = t != nullptr ? t->Position() : physfix::PhysVector3{};
    spdlog::error("碰撞点 ({},{},{})", at.x.ToString(), at.y.ToString(), at.z.ToString());
    if (auto* ball = GetComponent<FootBallControllerComponent>())
      ball->CreateEffect(physfix::ToEngine(collision.contacts[0].point));
  } else if (OnLayer(collision, kGroundLayer)) {
    hitGround = true;
  }
}

void FootBallPhysicsComponent::OnSyncedCollisionExit(const physfix::PhysCollision& collision) {
  if (OnLayer(collision, kNetLayer)) {
    hitWall = false;
  } else if (OnLayer(collision, kGroundLayer)) {
    hitGround = false;
  }
}

physfix::PhysRigidBody* FootBallPhysicsComponent::GetSyncRigidBody() const {
  return GetComponent<physfix::PhysRigidBody>();
}

physfix::PhysSphereCollider* FootBallPhysicsComponent::GetSyncSphereCollider() const {
  return GetComponent<physfix::PhysSphereCollider>();
}

void FootBallToGoalCollider::OnSyncedCollisionEnter(const physfix::PhysCollision& collision) {
  if (collision.gameObject == nullptr || !collision.gameObject->CompareTag("FootBall")) return;
  auto* ball = collision.gameObject->GetComponent<FootBallControllerComponent>();
  // The comparison is strict: a ball at exactly 2 keeps its velocity.
  if (ball != nullptr && ball->m_IsFootBall && ball->BallMoveSpeed > kDropSpeed)
    ball->RemoveFootBallXZAllVelocity();
}

void OnCollisionScripts::OnSyncedCollisionEnter(const physfix::PhysCollision& /*collision*/) {
  const FootBallControllerComponent* ball = MatchBall();
  if (ball == nullptr || !ball->m_IsFootBall) return;
  const engine::GameObject* self = GetGameObject();
  const engine::Transform* parent = self->GetTransform()->Parent();
  // The name is tested before the tag, so a part that matches both plays the sounds of this first
  // branch.
  if (self->GetName().find("MenZhuWall") != std::string::npos) {
    Play({"JiZhongQiangDa", "GuanZhongXuSheng"});
  } else if (self->CompareTag("MenZhu")) {
    Play({"JiZhongMenZhuDa", "GuanZhongXuSheng"});
  } else if (parent != nullptr && parent->GetGameObject()->GetName() == "FootBallNet") {
    Play({"JiZhongQiangDa"});
  }
}

}  // namespace Match
