/*
 * Decides every frame whether the line to the ball is drawn. Possession events keep selfPickBall
 * current, and Update combines that flag with the ball's screen position.
 */
#include "match/hud/UICanvasRoleToFootBallLineManager.h"

#include "match/hud/HudServices.h"
#include "match/services/MatchViewServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "sim/io/Events.h"

namespace Match {

void UICanvasRoleToFootBallLineManager::OnEnable() {
  events_.Subscribe<Sim::EventFootBallRight>([this](const Sim::EventFootBallRight& e) {
    const MatchViewServices* services = MatchViewServices::Current();
    // An event for another player sets the flag back to false, so no separate event for losing the
    // ball is needed.
    selfPickBall = services != nullptr && e.playerId == services->LocalPlayer().playerId;
  });
}

void UICanvasRoleToFootBallLineManager::Update() {
  UICanvasPassBallLine* line = uICanvasRoleToFootBallLine.Get();
  if (line == nullptr) return;
  const MatchViewServices* services = MatchViewServices::Current();
  engine::GameObject* ball = services != nullptr ? services->Football() : nullptr;
  if (!camera) camera = HudServices::Camera();
  if (!selfPickBall && ball != nullptr && camera) {
    const engine::Vector3 p = camera->WorldToScreenPoint(ball->GetTransform()->Position());
    const bool off = p.x < 0.0f || p.x > static_cast<float>(engine::Screen::Width()) || p.y < 0.0f ||
                     p.y > static_cast<float>(engine::Screen::Height());
    if (off) {
      line->ChangeState(true, ball->GetTransform());
      return;
    }
  }
  // Also reached when the ball, the camera or the services are missing, so a line shown earlier
  // does not stay up without a ball to point at.
  line->ChangeState(false, nullptr);
}

}  // namespace Match
