/*
 * Moves a spectator from waypoint to waypoint, one step a frame. Update turns and moves it;
 * clearing m_IsTraget on arrival makes the next frame call PickNext, which changes only the index
 * and the candidate pair.
 */
#include "match/audience/GuanZhongAI.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Match {

void GuanZhongAI::Update() {
  const int n = static_cast<int>(m_Poss.size());
  // PickNext relies on this check: with two waypoints or more, a neighbour exists at every index.
  if (n < 2 || m_PosIndex < 0 || m_PosIndex >= n) return;
  engine::Transform& self = *GetTransform();
  if (const engine::Transform* target = m_Poss[static_cast<std::size_t>(m_PosIndex)].Get())
    self.LookAt(target->Position());
  if (!m_IsTraget) {
    m_IsTraget = true;
    PickNext();
  }
  // Looked up again because PickNext may have moved the index since the LookAt.
  const engine::Transform* target = m_Poss[static_cast<std::size_t>(m_PosIndex)].Get();
  if (target == nullptr) {
    spdlog::warn("GuanZhongAI {}: waypoint {} is gone", GetGameObject()->GetName(), m_PosIndex);
    return;
  }
  self.SetPosition(engine::Vector3::MoveTowards(self.Position(), target->Position(), m_Speed * engine::Time::DeltaTime()));
  if (self.Position() == target->Position()) m_IsTraget = false;
}

void GuanZhongAI::PickNext() {
  const int last = static_cast<int>(m_Poss.size()) - 1;
  if (m_PosIndex == 0 && m_IsState) {
    m_PosIndex = 1;
    return;
  }
  if (m_PosIndex == last && m_IsState) {
    m_PosIndex = last - 1;
    return;
  }
  // With five waypoints, index 0 offers 1 and 4, index 4 offers 3 and 0, and index 2 offers 1 and
  // 3; with two waypoints both candidates are the same.
  if (m_PosIndex == 0) {
    lts = {1, last};
  } else if (m_PosIndex == last) {
    lts = {last - 1, 0};
  } else {
    lts = {m_PosIndex - 1, m_PosIndex + 1};
  }
  m_PosIndex = engine::Random::Range(0.0f, 1.0f) >= 0.5f ? lts[1] : lts[0];
}

void GuanZhongAI::ReadProperties(const engine::PropertyMap& p) {
  m_Speed = p.GetFloat("m_Speed", m_Speed);
  m_IsState = p.GetBool("m_IsState", m_IsState);
}

}  // namespace Match
