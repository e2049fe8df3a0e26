/*
 * Start looks up the text, builds the fade loop and hides the tip; Update counts frame time until
 * waitTime and then shows it; CallLua hides it and sets the count back, so Update begins again.
 * showTip decides which half runs: Update works only while it is false, CallLua only while it is
 * true.
 */
#include "presentation/timeline/TipTimeline.h"

#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PropertyMap.h"
#include "platform/engine/Time.h"
#include "platform/tween/PropertyTween.h"

namespace Presentation {

namespace {
constexpr float kFadeSeconds = 1.5f;
}

void TipTimeline::ReadProperties(const engine::PropertyMap& p) {
  waitTime = p.GetFloat("waitTime", waitTime);
  tipPath_ = p.GetString("tipText", tipPath_);
}

void TipTimeline::SetTipShown(bool shown) {
  if (ui::Text* text = tipText.Get()) text->GetGameObject()->SetActive(shown);
}

void TipTimeline::Start() {
  // A text already assigned wins over the path.
  if (!tipText && !tipPath_.empty())
    if (const engine::Transform* at = GetTransform()->Find(tipPath_)) tipText = at->GetGameObject()->GetComponent<ui::Text>();
  showTip = false;
  nowTime = 0;
  if (ui::Text* text = tipText.Get()) {
    // Out, then in, then again from the start: the fade-out is kept alive to be restarted.
    doT = tween::ColorTo(text, {1, 1, 1, 0}, kFadeSeconds);
    doT.SetAutoKill(false).OnComplete([this] {
      if (ui::Text* shown = tipText.Get())
        tween::ColorTo(shown, {1, 1, 1, 1}, kFadeSeconds).OnComplete([this] { doT.Restart(); });
    });
  }
  SetTipShown(false);
}

void TipTimeline::Update() {
  if (showTip) return;
  nowTime += engine::Time::DeltaTime();
  if (nowTime < waitTime) return;
  showTip = true;
  SetTipShown(true);
  doT.Restart();
}

void TipTimeline::CallLua() {
  if (!showTip) return;
  // State is reset before the script call, so a second CallLua from within it returns at once.
  showTip = false;
  nowTime = 0;
  SetTipShown(false);
  (void)Corvane::Util::CallMethod(module_, function_);
}

}  // namespace Presentation
