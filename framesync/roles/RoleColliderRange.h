#pragma once
// RoleColliderRange: a hero's record of the heroes in its tackle range and of which of them were
// covered (player id -> cover flag), read by the tackle slide when it ends to report tackle streaks.
// Nothing native fills the record; the range test stands for nothing yet (GetInColliderRange finds
// no one). The tackle radius is asked of the scripts on every read. Main thread only.
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace FrameSync {

class CtrlBase;

class RoleColliderRange : public engine::Behaviour {
 public:
  float m_angleClamp = 90.0f;
  std::vector<engine::Ref<CtrlBase>> m_InRangeRole;
  std::map<int, bool> m_TackleCoverDic;

  // "ChanQiuRadius" of the move joystick's hero (0 without a hub or hero).
  [[nodiscard]] float m_disClamp() const;
  [[nodiscard]] CtrlBase* GetInColliderRange(CtrlBase* /*role*/) const noexcept { return nullptr; }
  void ClearList() noexcept {
    m_InRangeRole.clear();
    m_TackleCoverDic.clear();
  }
};

}  // namespace FrameSync
