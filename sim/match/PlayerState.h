#pragma once
// A role's intents for the current tick, filled from its slot's input and read by its states.
// Members in memory and serialised order. Directions are world vectors (Y up).
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "sim/record/Record.h"

namespace Sim {

struct PlayerState {
  static constexpr std::string_view kPrototypeName = "PlayerState_Prototype";

  SimBool bigTripBall;
  SimBool controlBall;
  SimBool giveMeBall;
  SimBool grabBall;
  SimBool holdBallPenalty;
  SimBool onePassBall;
  SimBool oneTripBall;
  SimBool run;
  SimBool saveBall;
  SimBool shootBall;
  SimBool tackles;
  SimBool trackBall;
  SimBool tripBall;
  std::int32_t pad = 0;                   // keeps the 64-bit fields aligned; always zero
  EntityHandle shootBallBePreventEntity;  // written only by an unregistered command; read by nobody
  SimFixed holdBallCurrentSpeed;
  SimFixed shootScale;
  SimVector3 moveDir;
  SimVector3 shootDir;

  static constexpr auto Fields() {
    return std::make_tuple(
        F("bigTripBall", &PlayerState::bigTripBall), F("controlBall", &PlayerState::controlBall),
        F("giveMeBall", &PlayerState::giveMeBall), F("grabBall", &PlayerState::grabBall),
        F("holdBallPenalty", &PlayerState::holdBallPenalty), F("onePassBall", &PlayerState::onePassBall),
        F("oneTripBall", &PlayerState::oneTripBall), F("run", &PlayerState::run),
        F("saveBall", &PlayerState::saveBall), F("shootBall", &PlayerState::shootBall),
        F("tackles", &PlayerState::tackles), F("trackBall", &PlayerState::trackBall),
        F("tripBall", &PlayerState::tripBall),
        F("shootBallBePreventEntity", &PlayerState::shootBallBePreventEntity),
        F("holdBallCurrentSpeed", &PlayerState::holdBallCurrentSpeed),
        F("shootScale", &PlayerState::shootScale), F("moveDir", &PlayerState::moveDir),
        F("shootDir", &PlayerState::shootDir));
  }

  // The entity's component; nullptr when it has none.
  [[nodiscard]] static PlayerState* GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept;
};

inline PlayerState* PlayerState::GetInstance(simfw::Frame& frame, EntityHandle entity) noexcept {
  return frame.GetComponent<PlayerState>(entity);
}

}  // namespace Sim
