/*
 * Animates a button through press and release with two flags as gates. OnPointerDown sets
 * playClickDoT, which blocks further presses, and starts the press tween; its completion clears
 * playUpDoT, which lets Update start the return once the pointer is up. The end of the return
 * clears playClickDoT and the button can be pressed again. Start must have recorded the resting
 * scale and position before any of this, and OnDisable resets the flags.
 */
#include "lobby/widgets/BtnScalScripts.h"

#include <cmath>

#include "lobby/widgets/ButtonSound.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/PropertyTween.h"

namespace Lobby {

void BtnScalScripts::ReadProperties(const engine::PropertyMap& p) {
  Scale = p.GetFloat("Scale", Scale);
  time = p.GetFloat("time", time);
  parentBool = p.GetBool("parentBool", parentBool);
  m_IsScale = p.GetBool("m_IsScale", m_IsScale);
  // Any value other than 1 selects the left bottom corner.
  pageCenter = p.GetInt("pageCenter", static_cast<int>(pageCenter)) == 1 ? PageCenter::RightBottom : PageCenter::LeftBottom;
  IsMusic = p.GetBool("IsMusic", IsMusic);
  MusicName = p.GetString("MusicName", MusicName);
  nowScale = p.GetFloat("nowScale", nowScale);
}

void BtnScalScripts::Start() {
  engine::Transform* own = GetTransform();
  lastScale = own->LocalScale();
  // The fixed scale is relative to the resting one: a resting x of 1.2 with Scale 0.9 gives 1.08.
  m_Scale = {lastScale.x * Scale, lastScale.y * Scale};
  rectTransform = dynamic_cast<ui::RectTransform*>(own);
  if (rectTransform) {
    const ui::Rect rect = rectTransform->GetRect();
    w = rect.width * 0.5f;
    h = rect.height * 0.5f;
    lastPos = rectTransform->AnchoredPosition();
  }
  click = false;
  playClickDoT = false;
  playUpDoT = true;
  init = true;
}

// With a 200 by 100 rectangle and Scale 0.9, w is 100 and h is 50, so the left bottom shift is
// (-10, -5) and the right bottom one (10, -5).
engine::Vector2 BtnScalScripts::PressShift() const noexcept {
  const float dx = std::fabs(w * (1.0f - Scale));
  const float dy = std::fabs(h * (1.0f - Scale));
  return {pageCenter == PageCenter::LeftBottom ? -dx : dx, -dy};
}

void BtnScalScripts::OnPointerDown(ui::PointerEventData& /*data*/) {
  click = true;
  // A press during a running animation still counts as held, but starts no tween and plays no
  // sound.
  if (playClickDoT) return;
  playClickDoT = true;
  playUpDoT = true;
  engine::Transform* own = GetTransform();
  engine::Transform* parent = own->Parent();
  // The parent takes precedence when both modes are set; m_IsScale then only selects which scale
  // the parent gets. Neither instant branch clears playUpDoT, so Update starts no return for them.
  if (parentBool && parent != nullptr) {
    const engine::Vector3 s = parent->LocalScale();
    parent->SetLocalScale(m_IsScale ? engine::Vector3{m_Scale.x, m_Scale.y, s.z} : engine::Vector3{Scale, Scale, Scale});
  } else if (m_IsScale) {
    own->SetLocalScale({m_Scale.x, m_Scale.y, own->LocalScale().z});
  } else if (rectTransform) {
    (void)tween::ScaleLocal(own, {Scale, Scale, Scale}, time * 0.5f);
    const engine::Ref<BtnScalScripts> self(this);
    (void)tween::AnchorPos(rectTransform.Get(), rectTransform->AnchoredPosition() + PressShift(), time * 0.5f)
        .OnComplete([self] {
          // From here on Update may start the return. A quick tap released earlier therefore still
          // plays the full press first.
          if (self) self->playUpDoT = false;
        });
  }
  PlayButtonSound(IsMusic, MusicName);
}

void BtnScalScripts::OnPointerUp(ui::PointerEventData& /*data*/) { click = false; }

void BtnScalScripts::Update() {
  if (click || playUpDoT || !rectTransform) return;
  // Set at once so that the following frames don't start the return again.
  playUpDoT = true;
  (void)tween::ScaleLocal(GetTransform(), lastScale, time * 0.5f);
  const engine::Ref<BtnScalScripts> self(this);
  (void)tween::AnchorPos(rectTransform.Get(), rectTransform->AnchoredPosition() - PressShift(), time * 0.5f)
      .OnComplete([self] {
        if (self) self->playClickDoT = false;
      });
}

void BtnScalScripts::OnDisable() {
  // Before Start has run there is no recorded scale or position to restore.
  if (!init) return;
  click = false;
  playClickDoT = false;
  playUpDoT = true;
  engine::Transform* own = GetTransform();
  (void)tween::KillTweensOf(own);
  engine::Transform* parent = own->Parent();
  if (parentBool && parent != nullptr) {
    const engine::Vector3 s = parent->LocalScale();
    parent->SetLocalScale(m_IsScale ? engine::Vector3{m_Scale.x, m_Scale.y, s.z}
                                    : engine::Vector3{nowScale, nowScale, nowScale});
  } else if (m_IsScale) {
    own->SetLocalScale({nowScale, nowScale, nowScale});
  } else {
    own->SetLocalScale(lastScale);
    if (rectTransform) rectTransform->SetAnchoredPosition(lastPos);
  }
}

}  // namespace Lobby
