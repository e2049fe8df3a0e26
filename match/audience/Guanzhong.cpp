/*
 * Times a cheer with two flags and one shared timer: m_State covers the wait before it, m_state1
 * the cheer itself, and Update moves from the first to the second and then to rest.
 */
#include "match/audience/Guanzhong.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Match {

void Guanzhong::SetAni(bool state) {
  m_State = state;
  m_time = engine::Random::Range(0.3f, 1.5f);
}

void Guanzhong::SetAni1(bool state) {
  m_state1 = state;
  m_time = engine::Random::Range(2.0f, 3.5f);
}

void Guanzhong::Start() { m_ani = GetGameObject()->GetComponent<engine::Animator>(); }

void Guanzhong::Update() {
  if (m_State && WaitOver()) {
    SetCheer(true);
    m_State = false;
    SetAni1(true);
  }
  // A cheer that began this frame has its first frame of cheering too.
  if (m_state1 && WaitOver()) {
    SetCheer(false);
    m_state1 = false;
  }
}

bool Guanzhong::WaitOver() {
  m_timer += engine::Time::DeltaTime();
  if (m_timer < m_time) return false;
  // The overshoot is dropped: with a wait of 0.5 s and frames of 0.2 s, the third frame reaches
  // 0.6 and the next wait counts from 0.
  m_timer = 0.0f;
  return true;
}

void Guanzhong::SetCheer(bool cheer) const {
  if (engine::Animator* animator = m_ani.Get()) animator->SetBool(kCheerParameter, cheer);
}

}  // namespace Match
