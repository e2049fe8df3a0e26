#pragma once
// SyncCtrl: the controller of a remote player's frame-sync hero. Its pose arrives from the scripts
// as the six raw FixedNumber values of the pose record (SyncPos); the hero is not moved here, the
// states move it toward curPos. Its first frame takes the rival-direction arrow (hidden), the speed
// lines and the skill effects; remote heroes have no shot check area: the child "CheckAreaParent"
// is destroyed at the first frame. Main thread only.
#include <cstdint>

#include "framesync/HudMarkers.h"
#include "framesync/roles/CtrlBase.h"
#include "platform/engine/Vector3.h"
#include "presentation/effects/EffectBase.h"

namespace FrameSync {

class SyncCtrl : public CtrlBase {
 public:
  static inline float syncInterval = 0.066f;  // the framework's configured interval, for the scripts
  float Lerp = 15.0f;
  engine::Ref<AimArrow> m_ArrowFill;  // the rival-direction arrow, child "UICanvas_RivalDir_Arrows"
  engine::Vector3 curPos;
  engine::Vector3 curRot;
  // Horizontal unit direction from the hero toward curPos; zero when it stands on it.
  engine::Vector3 m_MoveDir;

  void SyncPos(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t ex, std::int64_t ey,
               std::int64_t ez);

  void ChanQiuTeXiao(int roleIndex);
  // Hero 3's flame, every other hero's speed lines: the effect a remote run shows.
  [[nodiscard]] Presentation::EffectBase* RunEffect() const;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace FrameSync
