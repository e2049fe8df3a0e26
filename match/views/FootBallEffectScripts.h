#pragma once
// FootBallEffectScripts: an effect that bobs between rest height + m_UpDownPos and rest height -
// m_UpDownPos (each leg m_TimerSpeed seconds, linear, the first going up) for as long as it exists,
// and turns m_Speed degrees about the world's downward axis every displayed frame (not scaled by
// frame time). Editor fields "speed", "upDownPos", "timerSpeed". Main thread only.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace Match {

class FootBallEffectScripts : public engine::Behaviour {
 public:
  float m_Speed = 0;
  float m_UpDownPos = 0;
  float m_TimerSpeed = 0;
  engine::Vector3 m_NowPos;
  std::array<float, 2> m_yPos{};
  int m_CurIndex = 0;

  // Starts the next bob leg; when it completes the index advances and the next leg starts.
  void MovePos();
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ComputeTargets() noexcept { m_yPos = {m_NowPos.y + m_UpDownPos, m_NowPos.y - m_UpDownPos}; }
};

}  // namespace Match
