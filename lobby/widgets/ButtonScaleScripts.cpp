/*
 * Scales a button's target down or up on press and back on release. Start hooks Press and Release
 * into the button event component, and both are public, so scripts can also call them directly.
 * Each works out its target anew from the type, the parent flag and the current parent, so no
 * press state is kept and a release does not check that a press came before.
 */
#include "lobby/widgets/ButtonScaleScripts.h"

#include "framework/behaviour/UIButtonEvent.h"
#include "lobby/widgets/ButtonSound.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/Graphic.h"

namespace Lobby {
namespace {

constexpr float kPairShrink = 0.4f;
constexpr float kPairReturnExtra = 0.2f;  // seconds the first child of a pair takes longer to come back

engine::Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

void ButtonScaleScripts::ReadProperties(const engine::PropertyMap& p) {
  Scale = p.GetFloat("Scale", Scale);
  time = p.GetFloat("time", time);
  parentBool = p.GetBool("parentBool", parentBool);
  m_IsExecute = p.GetBool("m_IsExecute", m_IsExecute);
  type = p.GetInt("type", type);
  IsMusic = p.GetBool("IsMusic", IsMusic);
  MusicName = p.GetString("MusicName", MusicName);
}

void ButtonScaleScripts::Start() {
  auto* button = GetComponent<Corvane::UIButtonEvent>();
  // Without that component nothing is hooked up, and the animation runs only when Press and
  // Release are called from elsewhere.
  if (button == nullptr) return;
  const engine::Ref<ButtonScaleScripts> self(this);
  button->OnClickPointerDown = [self] {
    if (self) self->Press();
  };
  button->OnClickPointerUp = [self] {
    if (self) self->Release();
  };
}

void ButtonScaleScripts::Press() {
  if (m_IsExecute) return;
  engine::Transform* parent = GetTransform()->Parent();
  // If the parent is wanted but there is none, the object itself is scaled.
  engine::Transform* target = parentBool && parent != nullptr ? parent : GetTransform();
  if (type == 1) {
    // Pair mode needs two children under the parent; with fewer, nothing is scaled.
    if (parent == nullptr || parent->ChildCount() < 2) return;
    (void)tween::ScaleLocal(parent->GetChild(0), Uniform(kPairShrink), time);
    target = parent->GetChild(1);
  }
  (void)tween::ScaleLocal(target, Uniform(Scale), time);
}

void ButtonScaleScripts::Release() {
  // The sound comes before the checks below, so it also plays when the release animates nothing.
  PlayButtonSound(IsMusic, MusicName);
  if (m_IsExecute) return;
  engine::Transform* parent = GetTransform()->Parent();
  engine::Transform* target = nullptr;
  if (type == 1) {
    if (parent == nullptr || parent->ChildCount() < 2) return;
    (void)tween::ScaleLocal(parent->GetChild(0), Uniform(1.0f), time + kPairReturnExtra);
    target = parent->GetChild(1);
  } else if (!parentBool || parent == nullptr) {
    (void)tween::ScaleLocal(GetTransform(), Uniform(1.0f), time);
    // Leaving here skips the fade below, which therefore runs only in pair mode and when the
    // parent is the target.
    return;
  } else {
    target = parent;
  }
  (void)tween::ScaleLocal(target, Uniform(1.0f), time);
  if (parent == nullptr || parent->ChildCount() == 0) return;
  if (auto* image = parent->GetChild(0)->GetComponent<ui::Image>()) {
    engine::Color c = image->GetColor();
    // The image is made transparent first so that the fade to 1 is visible; an opaque image would
    // have nothing to fade.
    c.a = 0.0f;
    image->SetColor(c);
    (void)tween::Fade(image, 1.0f, time);
  }
}

}  // namespace Lobby
