/*
 * Marks the hold before running the action, so the action already sees IsPressed true.
 */
#include "match/controls/LongButton.h"

namespace Match {

void LongButton::OnPointerDown(ui::PointerEventData& /*data*/) {
  IsPressed = true;
  if (action_) action_();
}

}  // namespace Match
