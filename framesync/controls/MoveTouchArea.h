#pragma once
// The touch areas of the move joysticks: a press places the joystick under the thumb (InitSet at
// the touch's world point), drags go to the joystick and a release ends its drag and puts it back
// (OnEndDrag, then OnPointUp). SyncTouchMoveArea places the frame-sync joystick only once the
// scripts gave it the local hero; TouchMoveArea drives the offline joystick. A disabled area (or
// one without a joystick) does nothing. Main thread only.
#include "framesync/controls/JoyBase.h"
#include "framesync/controls/Joystick.h"
#include "framesync/controls/SyncJoystick.h"
#include "platform/ui/EventSystem.h"

namespace FrameSync {

template <class Joy>
class MoveTouchArea : public engine::Behaviour,
                      public ui::IPointerDownHandler,
                      public ui::IDragHandler,
                      public ui::IEndDragHandler {
 public:
  engine::Ref<Joy> joy;
  engine::Ref<engine::Camera> car;

  void OnPointerDown(ui::PointerEventData& data) override {
    Joy* j = joy.Get();
    if (j == nullptr || !Places(*j)) return;
    const engine::Vector3 w = JoyBase::TouchWorldPoint(car.Get(), data.position);
    j->InitSet(w.x, w.y);
  }
  void OnDrag(ui::PointerEventData& data) override {
    if (Joy* j = joy.Get()) j->OnDrag(data);
  }
  void OnEndDrag(ui::PointerEventData& data) override {
    if (Joy* j = joy.Get()) {
      j->OnEndDrag(data);
      j->OnPointUp();
    }
  }

 protected:
  void Start() override { car = JoyBase::FindUICamera(); }
  [[nodiscard]] virtual bool Places(const Joy& j) const = 0;
};

class SyncTouchMoveArea final : public MoveTouchArea<SyncJoystick> {
 protected:
  [[nodiscard]] bool Places(const SyncJoystick& j) const override { return j.m_JoyRole.Get() != nullptr; }
};

class TouchMoveArea final : public MoveTouchArea<Joystick> {
 protected:
  [[nodiscard]] bool Places(const Joystick& /*j*/) const override { return true; }
};

}  // namespace FrameSync
