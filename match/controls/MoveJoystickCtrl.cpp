/*
 * Derives a walk or run state from how far the drag reaches, recomputed after each base drag step
 * and dropped on release or disable.
 */
#include "match/controls/MoveJoystickCtrl.h"

namespace Match {

namespace {

float HalfWidthOf(const engine::Ref<ui::RectTransform>& rect) { return rect ? rect->GetRect().width / 2.0f : 0.0f; }

}  // namespace

void MoveJoystickCtrl::Start() {
  JoystickPad::Start();
  run_ = false;
  // Must follow the base Start, which sets its own limit. A missing ring counts as width 0:
  // without maxOpArea distance stays 0 and run is never set.
  m_limitDis = HalfWidthOf(maxOpArea);
  runOpMinDis_ = HalfWidthOf(walkOpArea);
}

void MoveJoystickCtrl::OnDrag(ui::PointerEventData& data) {
  JoystickPad::OnDrag(data);
  // The edge itself still walks: with a walkOpArea 200 wide, 100 is walking and 101 is running.
  run_ = distance > runOpMinDis_;
}

void MoveJoystickCtrl::OnEndDrag(ui::PointerEventData& data) {
  JoystickPad::OnEndDrag(data);
  run_ = false;
}

void MoveJoystickCtrl::OnDisable() {
  JoystickPad::OnDisable();
  run_ = false;
}

}  // namespace Match
