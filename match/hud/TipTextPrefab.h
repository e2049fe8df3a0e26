#pragma once
// TipTextPrefab: a floating tip of the match screen (a text on a background, carried along a tween
// path) that the scripts take from a pool, fill, fade and hand back: its path's completion calls
// OnEndCallBack, which returns the tip to the scripts (UILogin_PhonePanel for UI type 1, else
// UITipTextCtrl). It can also show one of its effect objects; all but CloseEffect and
// ChuanQiuJieQiuTip hide themselves again after kEffectSeconds. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/Graphic.h"

namespace Match {

enum class FightTipEffect : std::int32_t {
  CloseEffect = 0,
  BaiBuChuanYang = 1,
  ChanQiuDaoDi = 2,
  ChanQiuLiangQiang = 3,
  ChuanQiuSheMenLanJie = 4,
  ChuanQiuJieQiuTip = 5,
};

class TipTextPrefab : public engine::Behaviour {
 public:
  static constexpr float kEffectSeconds = 1.5f;
  static constexpr engine::Vector2 kEffectPosition{0.0f, 100.0f};
  static constexpr engine::Vector2 kRestPosition{0.0f, 80.0f};

  engine::Ref<ui::Text> m_TipText;
  engine::Ref<ui::Image> m_Bg;
  std::int32_t m_UIType = 0;
  float m_Duration = 0.0f;
  float m_Delay = 0.0f;
  engine::Ref<tween::TweenPath> m_tweenPath;
  std::int32_t m_LoopCount = 1;
  float m_FadeDuration = 0.0f;
  float m_FadeDelayDuration = 0.0f;
  FightTipEffect m_CurType = FightTipEffect::CloseEffect;  // not used
  std::vector<engine::Ref<engine::GameObject>> objs;        // effect i + 1 is objs[i]
  std::vector<engine::Ref<ui::Text>> texs;                  // not used
  std::map<FightTipEffect, engine::Ref<engine::GameObject>> m_Effecs;

  void SetTipText(const std::string& desc) {
    if (m_TipText) m_TipText->SetText(desc);
  }
  void SetUIType(std::int32_t type) noexcept { m_UIType = type; }
  // Text and background fade out (out-cubic) over m_FadeDuration after m_FadeDelayDuration.
  void SetDoFade();
  void ShowEffect(FightTipEffect feffect, bool state);
  // Empty text, every effect object hidden.
  void CloseEffect();
  void OnEndCallBack();

 protected:
  void Awake() override;
};

}  // namespace Match
