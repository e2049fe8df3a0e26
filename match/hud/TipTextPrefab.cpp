/*
 * Runs a pooled tip through its life: waking configures the tween path and indexes the effect
 * objects, the scripts then set text, fade and effects, and the path's completion hands the object
 * back to a script panel. Effects that hide themselves use a delayed call, which can outlive the
 * tip's use and so holds checked references.
 */
#include "match/hud/TipTextPrefab.h"

#include <spdlog/spdlog.h>

#include "framework/routines/InvokeManager.h"
#include "framework/util/Util.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/RectTransform.h"

namespace Match {

// Copies the timing fields to the path here, so they must be set before the tip wakes; later
// changes to them do not reach the path.
void TipTextPrefab::Awake() {
  m_Effecs.clear();
  if (m_tweenPath) {
    m_tweenPath->duration = m_Duration;
    m_tweenPath->delay = m_Delay;
    m_tweenPath->loops = m_LoopCount;
    // The templates' completion binding: the tip goes back to the scripts at the end of its path.
    if (m_tweenPath->onComplete.ListenerCount() == 0) {
      // Added just when the path has no listener yet, since a second one would hand the same tip
      // back twice.
      m_tweenPath->onComplete.AddListener([self = engine::Ref<TipTextPrefab>(this)] {
        if (self) self->OnEndCallBack();
      });
    }
  }
  // Keys start at 1: objs[0] becomes BaiBuChuanYang, and CloseEffect (0) gets no entry.
  for (std::size_t i = 0; i < objs.size(); ++i)
    m_Effecs[static_cast<FightTipEffect>(i + 1)] = objs[i];
}

void TipTextPrefab::SetDoFade() {
  for (ui::Graphic* graphic : {static_cast<ui::Graphic*>(m_TipText.Get()), static_cast<ui::Graphic*>(m_Bg.Get())}) {
    if (graphic != nullptr)
      tween::Fade(graphic, 0.0f, m_FadeDuration).SetDelay(m_FadeDelayDuration).SetEase(tween::Ease::OutCubic);
  }
}

// Raises the tip to kEffectPosition even when the effect has no object; the delayed call lowers it
// to kRestPosition and hides the effect.
void TipTextPrefab::ShowEffect(FightTipEffect feffect, bool state) {
  auto* rect = dynamic_cast<ui::RectTransform*>(GetTransform());
  if (rect != nullptr) rect->SetAnchoredPosition(kEffectPosition);
  const auto found = m_Effecs.find(feffect);
  engine::GameObject* effect = found != m_Effecs.end() ? found->second.Get() : nullptr;
  if (effect != nullptr) effect->SetActive(state);
  // These two start no timer, so the position and the effect's state stay as just set until
  // something else changes them.
  if (feffect == FightTipEffect::CloseEffect || feffect == FightTipEffect::ChuanQiuJieQiuTip) return;
  Corvane::InvokeManager* invoke = Corvane::InvokeManager::Instance();
  if (invoke == nullptr) {
    spdlog::warn("TipTextPrefab.ShowEffect: no InvokeManager, effect {} stays", static_cast<int>(feffect));
    return;
  }
  // The tip or its effect may be gone (recycled, destroyed) by then.
  invoke->InvokeFunction(
      kEffectSeconds,
      [rect = engine::Ref<ui::RectTransform>(rect), effect = engine::Ref<engine::GameObject>(effect)](engine::GameObject* tip) {
        if (tip == nullptr) return;
        if (rect) rect->SetAnchoredPosition(kRestPosition);
        if (effect) effect->SetActive(false);
      },
      GetGameObject());
}

void TipTextPrefab::CloseEffect() {
  SetTipText("");
  for (const auto& object : objs)
    if (object) object->SetActive(false);
}

// The UI type is read when the path completes, so it must be set before then to reach the right
// panel.
void TipTextPrefab::OnEndCallBack() {
  const ::lua::LuaValue args[] = {::lua::LuaValue(::lua::NativeObject::Borrow(GetGameObject()))};
  (void)Corvane::Util::CallMethod(m_UIType == 1 ? "UILogin_PhonePanel" : "UITipTextCtrl", "NativeCallBack", args);
}

}  // namespace Match
