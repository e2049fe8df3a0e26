#pragma once
// What the match HUD needs of its battle scene beyond the views' services: which half is played
// (the pad's direction is mirrored by half and team), the camera that shows the pitch, and the
// longest shot the shoot pad lets the aiming line draw. The battle scene installs its
// implementation (SetCurrent) while its HUD lives; without one the HUD reads the first half, the
// main camera and kDefaultMaxShootBallDis. Main thread only.
#include "platform/engine/Camera.h"

namespace Match {

class HudServices {
 public:
  // The shoot pad's own default reach (world units).
  static constexpr float kDefaultMaxShootBallDis = 18.5f;

  virtual ~HudServices() = default;
  [[nodiscard]] virtual bool IsFirstHalf() const = 0;
  // Null when the scene has none.
  [[nodiscard]] virtual engine::Camera* MatchCamera() const = 0;
  [[nodiscard]] virtual float MaxShootBallDis() const = 0;

  [[nodiscard]] static HudServices* Current() noexcept { return current_; }
  // Null removes them.
  static void SetCurrent(HudServices* services) noexcept { current_ = services; }

  // The answers with the fallbacks above.
  [[nodiscard]] static bool FirstHalf() { return current_ == nullptr || current_->IsFirstHalf(); }
  [[nodiscard]] static engine::Camera* Camera() {
    engine::Camera* camera = current_ != nullptr ? current_->MatchCamera() : nullptr;
    return camera != nullptr ? camera : engine::Camera::Main();
  }
  [[nodiscard]] static float ShootReach() {
    return current_ != nullptr ? current_->MaxShootBallDis() : kDefaultMaxShootBallDis;
  }

 private:
  static inline HudServices* current_ = nullptr;
};

}  // namespace Match
