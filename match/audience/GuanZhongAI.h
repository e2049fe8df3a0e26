#pragma once
// GuanZhongAI: a spectator that walks a path of waypoints (at least two) at m_Speed units per
// second, facing the waypoint it heads for. On arriving (its position equal to the waypoint's) it
// picks the next one: a neighbour along the path, either way with even odds (the engine's ordinary
// generator). At an end it turns back when m_IsState is set, else it may also wrap to the other end.
// Main thread only.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Match {

class GuanZhongAI : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> m_Poss;  // the waypoints
  int m_PosIndex = 0;                                  // the waypoint headed for
  bool m_IsTraget = false;                             // heading for it; false: pick the next one
  float m_Speed = 0.0f;                                // units per second
  std::vector<int> lts = std::vector<int>(2);          // the two candidates of the last pick
  bool m_IsState = false;                              // turn back at either end instead of wrapping

  // "m_Speed", "m_IsState".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Update() override;

 private:
  void PickNext();
};

}  // namespace Match
