#pragma once
// The currency-collect effect: coins copied from a template appear one by one (0.01 s apart), each
// fading in, growing to scale 1 and gliding to a marker of m_objs (used markers leave the list);
// 0.5 s after the last one, Play flies them to m_TragetPos, the newest first, each following coin
// m_DelayStartMoveDifferenceTimer later, and each shrinks or grows to m_EndScale on arrival and
// then goes inactive.
//
// Each effect starts afresh: the coins of an earlier effect are destroyed and the delays count from
// m_DelayStartMoveTimer again. With fewer markers than coins, the coins left without a marker stay
// where they appeared. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"

namespace Lobby {

class UICurrencyCollect : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> m_objs;
  engine::Ref<engine::GameObject> m_TragetPos;
  std::int32_t m_CreateObjCount = 0;
  bool m_IsRandom = false;
  std::vector<engine::Ref<engine::GameObject>> m_CreateObjs;
  std::shared_ptr<engine::Prefab> m_LoadObj;
  engine::Ref<engine::GameObject> m_Par;  // stored only
  float m_DelayStartMoveTimer = 0.0f;
  float m_DelayStartMoveDifferenceTimer = 0.0f;
  float m_CreateFacdeTimer = 0.0f;
  float m_CreateScaleTimer = 0.0f;
  float m_CreateMoveTimer = 0.0f;
  float m_MoveTargetTimer = 0.0f;
  float m_EndScaleTimer = 0.0f;
  engine::Vector3 m_EndScale{};
  tween::Ease e = tween::Ease::Linear;
  std::string m_S;  // coin sprite; empty: the template's own picture stays

  void StartPlayEffect(std::shared_ptr<engine::Prefab> coin, engine::GameObject* parent, engine::GameObject* target,
                       std::int32_t count, bool random, const std::string& sprite);
  // Flies every created coin to the target.
  void Play();
  // 0 up to the remaining markers minus 2 (0 with one marker or none): the last marker is drawn only
  // when it is the only one.
  [[nodiscard]] int Randoms() const;
  // At the component's origin, unrotated, scale 0, on the UI layer.
  static void SetPosAndEulers(engine::GameObject* coin);

 private:
  engine::Routine Create();
  void Appear(engine::GameObject& coin);

  engine::Coroutine creating_;
};

}  // namespace Lobby
