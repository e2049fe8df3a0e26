/*
 * Fills the component's placement vectors from a template's text properties. ReadProperties walks
 * kFields, looks up each name and has ParseVector turn the text into three fixed-point numbers. A
 * field is written only after its whole text has parsed, so it never ends up half changed.
 */
#include "match/config/BattleRolePosConfig.h"

#include <charconv>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>

namespace Match {
namespace {

// "x,y,z" in decimals (data loading, not the simulation: through double).
std::optional<physfix::PhysVector3> ParseVector(std::string_view text) {
  physfix::PhysFixed parts[3];
  for (int i = 0; i < 3; ++i) {
    // Each turn cuts one number from the front: "1, -2.5,3" gives "1", " -2.5" and "3". The last
    // turn takes everything left, so "1,2,3,4" ends with "3,4" and is refused below.
    const std::size_t comma = i < 2 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check is what refuses "12abc". A number out of range is caught through ec.
    if (ec != std::errc{} || end != part.data() + part.size() || part.empty()) return std::nullopt;
    parts[i] = physfix::PhysFixed::FromDouble(value);
    // Drops the number and its comma. The last turn has no comma, and removing more characters
    // than remain would be undefined.
    text.remove_prefix(i < 2 ? comma + 1 : comma);
  }
  return physfix::PhysVector3{parts[0], parts[1], parts[2]};
}

}  // namespace

// The size is fixed, so too many entries fail to compile, but too few leave trailing ones with an
// empty name and a null member pointer. Change the size together with the list.
const std::array<BattleRolePosConfig::Field, 32> BattleRolePosConfig::kFields{{
    Field{"RedPostion1", &BattleRolePosConfig::RedPostion1},
    Field{"RedEulerAngle1", &BattleRolePosConfig::RedEulerAngle1},
    Field{"BluePostion1", &BattleRolePosConfig::BluePostion1},
    Field{"BlueEulerAngle1", &BattleRolePosConfig::BlueEulerAngle1},
    Field{"DefRedPostion1", &BattleRolePosConfig::DefRedPostion1},
    Field{"DefRedEulerAngle1", &BattleRolePosConfig::DefRedEulerAngle1},
    Field{"DefBluePostion1", &BattleRolePosConfig::DefBluePostion1},
    Field{"DefBlueEulerAngle1", &BattleRolePosConfig::DefBlueEulerAngle1},
    Field{"RedPostion2", &BattleRolePosConfig::RedPostion2},
    Field{"RedEulerAngle2", &BattleRolePosConfig::RedEulerAngle2},
    Field{"BluePostion2", &BattleRolePosConfig::BluePostion2},
    Field{"BlueEulerAngle2", &BattleRolePosConfig::BlueEulerAngle2},
    Field{"DefRedPostion2", &BattleRolePosConfig::DefRedPostion2},
    Field{"DefRedEulerAngle2", &BattleRolePosConfig::DefRedEulerAngle2},
    Field{"DefBluePostion2", &BattleRolePosConfig::DefBluePostion2},
    Field{"DefBlueEulerAngle2", &BattleRolePosConfig::DefBlueEulerAngle2},
    Field{"RedPostion3", &BattleRolePosConfig::RedPostion3},
    Field{"RedEulerAngle3", &BattleRolePosConfig::RedEulerAngle3},
    Field{"BluePostion3", &BattleRolePosConfig::BluePostion3},
    Field{"BlueEulerAngle3", &BattleRolePosConfig::BlueEulerAngle3},
    Field{"DefRedPostion3", &BattleRolePosConfig::DefRedPostion3},
    Field{"DefRedEulerAngle3", &BattleRolePosConfig::DefRedEulerAngle3},
    Field{"DefBluePostion3", &BattleRolePosConfig::DefBluePostion3},
    Field{"DefBlueEulerAngle3", &BattleRolePosConfig::DefBlueEulerAngle3},
    Field{"LinkLostPos1", &BattleRolePosConfig::LinkLostPos1},
    Field{"LinkLostPos2", &BattleRolePosConfig::LinkLostPos2},
    Field{"LinkLostPos3", &BattleRolePosConfig::LinkLostPos3},
    Field{"LinkLostPos4", &BattleRolePosConfig::LinkLostPos4},
    Field{"LinkLostPos5", &BattleRolePosConfig::LinkLostPos5},
    Field{"LinkLostPos6", &BattleRolePosConfig::LinkLostPos6},
    Field{"LinkReconnectionPos", &BattleRolePosConfig::LinkReconnectionPos},
    Field{"LinkReconnectionEulerAngle", &BattleRolePosConfig::LinkReconnectionEulerAngle},
}};

void BattleRolePosConfig::ReadProperties(const engine::PropertyMap& properties) {
  for (const auto& [name, field] : kFields) {
    // A property the template leaves out is not an error; the field keeps its default without a
    // log line.
    if (!properties.Has(name)) continue;
    const std::string text = properties.GetString(name);
    if (const auto value = ParseVector(text)) {
      this->*field = *value;
    } else {
      spdlog::error("BattleRolePosConfig.{}: \"{}\" is not x,y,z", name, text);
    }
  }
}

}  // namespace Match
