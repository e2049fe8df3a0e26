/*
 * Moves the effect up and down with a chain of tweens and spins it from Update. Start must store
 * the rest position before the targets are computed and the first leg begins; from then on each
 * finished leg starts the next.
 */
#include "match/views/FootBallEffectScripts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/PropertyTween.h"

namespace Match {

void FootBallEffectScripts::ReadProperties(const engine::PropertyMap& properties) {
  m_Speed = properties.GetFloat("speed", m_Speed);
  m_UpDownPos = properties.GetFloat("upDownPos", m_UpDownPos);
  m_TimerSpeed = properties.GetFloat("timerSpeed", m_TimerSpeed);
}

void FootBallEffectScripts::Start() {
  m_NowPos = GetGameObject()->GetTransform()->LocalPosition();
  ComputeTargets();
  MovePos();
}

void FootBallEffectScripts::MovePos() {
  engine::Transform* transform = GetGameObject()->GetTransform();
  tween::To<float>([transform] { return transform->LocalPosition().y; },
                   [transform](float y) {
                     // Reads the whole position back and replaces y alone, so x and z keep
                     // whatever value they have during the leg.
                     engine::Vector3 p = transform->LocalPosition();
                     p.y = y;
                     transform->SetLocalPosition(p);
                   },
                   m_yPos[static_cast<std::size_t>(m_CurIndex)], m_TimerSpeed, transform)
      .SetEase(tween::Ease::Linear)
      .OnComplete([this] {
        // With two targets the index runs 0, 1, 0, 1: up, then down.
        m_CurIndex = (m_CurIndex + 1) % static_cast<int>(m_yPos.size());
        MovePos();
      });
}

void FootBallEffectScripts::Update() {
  // Recomputed each frame so that a changed m_UpDownPos reaches the next leg.
  ComputeTargets();
  GetGameObject()->GetTransform()->Rotate(engine::Vector3::Down(), m_Speed, engine::Space::World);
}

}  // namespace Match
