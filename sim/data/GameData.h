#pragma once
// The asset that times a match; one per match, named by Sim::GameManager.gameData. Every field is
// seconds except the two rebound values (world units and a speed factor); the initialisers are what
// a new asset holds (SimFixed raw values, 65536 = 1.0).
#include <string_view>
#include <tuple>

#include "sim/record/AssetRef.h"
#include "sim/record/Record.h"

namespace Sim {

struct GameData {
  static constexpr std::string_view kAssetName = "GameData";

  SimFixed startGameTime{5 * 65536};
  SimFixed openBallTime{3 * 65536};
  SimFixed comeInGoldTime{3 * 65536};
  SimFixed timelineTime{5 * 65536};
  SimFixed gameTime{1800 * 65536};
  SimFixed halfOverTime{4 * 65536};
  SimFixed toHalfOverWaitTime{163840};  // 2.5
  SimFixed canNotTackle{65536};
  SimFixed playGoalAnimatorMinSpeed{4 * 65536};
  SimFixed roleAndBallColliderDis{16381};
  SimFixed roleAndBallColliderElasticity{32765};
  SimFixed inPenaltyZoneTimeOutTime{10 * 65536};

  static constexpr auto Fields() {
    return std::make_tuple(
        F("startGameTime", &GameData::startGameTime), F("openBallTime", &GameData::openBallTime),
        F("comeInGoldTime", &GameData::comeInGoldTime), F("timelineTime", &GameData::timelineTime),
        F("gameTime", &GameData::gameTime), F("halfOverTime", &GameData::halfOverTime),
        F("toHalfOverWaitTime", &GameData::toHalfOverWaitTime), F("canNotTackle", &GameData::canNotTackle),
        F("playGoalAnimatorMinSpeed", &GameData::playGoalAnimatorMinSpeed),
        F("roleAndBallColliderDis", &GameData::roleAndBallColliderDis),
        F("roleAndBallColliderElasticity", &GameData::roleAndBallColliderElasticity),
        F("inPenaltyZoneTimeOutTime", &GameData::inPenaltyZoneTimeOutTime));
  }
};

using AssetRefGameData = AssetRef<GameData>;

}  // namespace Sim
