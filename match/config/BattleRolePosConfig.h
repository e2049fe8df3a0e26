#pragma once
// BattleRolePosConfig: behaviour component of the battle scene with the kick-off placements of the
// frame-sync path as deterministic vectors: per slot 1..3 the red and blue positions and angles and
// the defending ones, the six link-lost positions and the reconnection pair. Angles are (0, y, 0)
// rotations in degrees. Only the scripts read them. A template sets a field by its name with
// "x,y,z" in decimals; a value that does not parse keeps the default (logged). Main thread only.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/physfix/PhysVector3.h"

namespace Match {

class BattleRolePosConfig : public engine::Behaviour {
 public:
  using Vector = physfix::PhysVector3;

  Vector RedPostion1 = At(3460, -151, -30), RedEulerAngle1 = Yaw(82);
  Vector BluePostion1 = At(3540, -151, -30), BlueEulerAngle1 = Yaw(-82);
  Vector DefRedPostion1 = At(4200, -151, -150), DefRedEulerAngle1 = Yaw(0);
  Vector DefBluePostion1 = At(2800, -151, 100), DefBlueEulerAngle1 = Yaw(130);
  Vector RedPostion2 = At(3820, -151, -30), RedEulerAngle2 = Yaw(-82);
  Vector BluePostion2 = At(3240, -151, -30), BlueEulerAngle2 = Yaw(82);
  Vector DefRedPostion2 = At(2800, -151, -150), DefRedEulerAngle2 = Yaw(50);
  Vector DefBluePostion2 = At(4200, -151, 100), DefBlueEulerAngle2 = Yaw(-130);
  Vector RedPostion3 = At(3500, -151, -1060), RedEulerAngle3 = Yaw(0);
  Vector BluePostion3 = At(3500, -151, 1020), BlueEulerAngle3 = Yaw(180);
  Vector DefRedPostion3 = At(3500, -151, -1060), DefRedEulerAngle3 = Yaw(0);
  Vector DefBluePostion3 = At(3500, -151, 1020), DefBlueEulerAngle3 = Yaw(180);
  Vector LinkLostPos1 = At(2000, -156, 0), LinkLostPos2 = At(2000, -156, 0), LinkLostPos3 = At(2000, -156, 0);
  Vector LinkLostPos4 = At(2000, -156, 0), LinkLostPos5 = At(2000, -156, 0), LinkLostPos6 = At(2000, -156, 0);
  Vector LinkReconnectionPos = At(2400, -156, 0), LinkReconnectionEulerAngle = Yaw(90);

  using Field = std::pair<std::string_view, Vector BattleRolePosConfig::*>;
  // Every field by its script name, in the component's order.
  static const std::array<Field, 32> kFields;

  void ReadProperties(const engine::PropertyMap& properties) override;

 private:
  // Hundredths, so the defaults are exact decimals.
  static constexpr Vector At(std::int64_t x, std::int64_t y, std::int64_t z) noexcept {
    return {physfix::PhysFixed::FromRatio(x, 100), physfix::PhysFixed::FromRatio(y, 100),
            physfix::PhysFixed::FromRatio(z, 100)};
  }
  static constexpr Vector Yaw(std::int64_t degrees) noexcept {
    return {physfix::PhysFixed::FromInt(0), physfix::PhysFixed::FromInt(degrees), physfix::PhysFixed::FromInt(0)};
  }
};

}  // namespace Match
