#pragma once
// A two-sided card turned from its front to its back: the face leaving turns edge-on (world Euler
// (0, 90, 0)) while the other turns to face the viewer ((0, 0, 0)), both over mTime seconds. The
// first frame places the faces as mCardState says, without animation. One turn runs at a time.
// Main thread only.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace Lobby {

enum class CardState : std::int32_t { Front = 0, Back = 1 };

class CardTurnOver : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> mFront;
  engine::Ref<engine::GameObject> mBack;
  CardState mCardState = CardState::Front;  // the face shown after Init
  float mTime = 0.3f;                       // seconds of a turn

  void Init() const;
  // Ignored while a turn runs; the turn ends when the front's tween completes.
  void StartBack();
  // Ignored while a turn runs; the front at once.
  void StartFront() const;
  // Ends a running turn without completing it, then the front at once.
  void StopBack();
  [[nodiscard]] bool IsTurning() const noexcept { return running_; }

 protected:
  void Start() override { Init(); }

 private:
  // `shown` faces the viewer, `hidden` turns edge-on.
  static void Place(const engine::Ref<engine::GameObject>& shown, const engine::Ref<engine::GameObject>& hidden);

  bool running_ = false;
  tween::Tween front_;
  tween::Tween back_;
};

}  // namespace Lobby
