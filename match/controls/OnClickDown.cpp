/*
 * Forwards a press to the scripts, lending them the parent transform and dropping the call's
 * outcome.
 */
#include "match/controls/OnClickDown.h"

#include "match/ScriptCall.h"

namespace Match {

void OnClickDown::OnPointerDown(ui::PointerEventData& /*data*/) {
  (void)CallScript("UILogin_PhoneCtrl", "Move", ::lua::NativeObject::Borrow(GetTransform()->Parent()));
}

}  // namespace Match
