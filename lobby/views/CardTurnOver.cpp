/*
 * Rests a card on one face by setting both rotations at once, or turns it to its back with two
 * tweens of equal length. Instant poses go through Place, while running_ ties the tweens to the
 * other methods: it holds off StartBack and StartFront until the front's tween completes or
 * StopBack clears it.
 */
#include "lobby/views/CardTurnOver.h"

#include "platform/tween/PropertyTween.h"

namespace Lobby {
namespace {

constexpr engine::Vector3 kFacing{0, 0, 0};
constexpr engine::Vector3 kEdgeOn{0, 90, 0};

}  // namespace

void CardTurnOver::Place(const engine::Ref<engine::GameObject>& shown, const engine::Ref<engine::GameObject>& hidden) {
  if (hidden) hidden->GetTransform()->SetEulerAngles(kEdgeOn);
  if (shown) shown->GetTransform()->SetEulerAngles(kFacing);
}

void CardTurnOver::Init() const {
  if (mCardState == CardState::Back) {
    Place(mBack, mFront);
  } else {
    Place(mFront, mBack);
  }
}

void CardTurnOver::StartBack() {
  if (running_) return;
  // The front's tween ends the turn; without a front there is nothing to wait for.
  if (mFront) {
    running_ = true;
    const engine::Ref<CardTurnOver> self(this);
    front_ = tween::Rotate(mFront->GetTransform(), kEdgeOn, mTime);
    front_.OnComplete([self] {
      if (self) self->running_ = false;
    });
  }
  if (mBack) back_ = tween::Rotate(mBack->GetTransform(), kFacing, mTime);
}

void CardTurnOver::StartFront() const {
  if (!running_) Place(mFront, mBack);
}

void CardTurnOver::StopBack() {
  running_ = false;
  // Both tweens end before Place, or a live one would go on rotating its face out of the pose set
  // here.
  front_.Kill();
  back_.Kill();
  Place(mFront, mBack);
}

}  // namespace Lobby
