#pragma once
// UICanvasShootArrowsManager: turns the arrow under the local role along the shoot pad's
// direction (bus 10103, engine::Vector3) while enabled, mirrored for the local team and half as
// the shot line is. HideOrShow (bool payload) is bound to no event. Ignores everything once
// destroyed and payloads of other types. Main thread only.
#include <any>

#include "match/hud/HudListeners.h"
#include "match/hud/UICanvas_ArrowFill.h"

namespace Match {

class UICanvasShootArrowsManager : public HudBusListener {
 public:
  engine::Ref<UICanvas_ArrowFill> uICanvasArrowFill;

  void SendDataShootDir(const std::any& payload);
  void HideOrShow(const std::any& payload);

 protected:
  void OnEnable() override;
};

}  // namespace Match
