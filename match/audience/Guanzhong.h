#pragma once
// Guanzhong: one spectator of the stands that cheers for a while when asked. Asked (SetAni(true)),
// it waits 0.3 to 1.5 s, then sets its animator's bool "State" for 2 to 3.5 s; the waits are drawn
// from the engine's ordinary generator. GuanZhongManager asks every spectator at once. Main thread
// only.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/animation/Animator.h"

namespace Match {

class Guanzhong : public engine::Behaviour {
 public:
  static constexpr std::string_view kCheerParameter = "State";

  engine::Ref<engine::Animator> m_ani;  // taken at the first frame
  float m_timer = 0.0f;                 // seconds waited
  float m_time = 0.0f;                  // seconds to wait
  bool m_State = false;                 // waiting to cheer
  bool m_state1 = false;                // cheering

  // Waiting to cheer (or not), with a new wait of 0.3 to 1.5 s.
  void SetAni(bool state);
  // Cheering (or not), with a new wait of 2 to 3.5 s.
  void SetAni1(bool state);

 protected:
  void Start() override;
  void Update() override;

 private:
  // Adds the frame time to the wait; true, with the count restarted, once the wait is over.
  bool WaitOver();
  void SetCheer(bool cheer) const;
};

}  // namespace Match
