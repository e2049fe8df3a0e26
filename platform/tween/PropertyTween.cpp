/*
 * Builds ready-made tweens by pairing a getter and a setter for one property and handing both to
 * To, which registers the tween with the driver. Except in Value, the lambdas hold a raw pointer
 * to the object they change, and the same object is passed as the target, so that Goto stops
 * calling the setter once it has been destroyed.
 */
#include "platform/tween/PropertyTween.h"

#include <cassert>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tween {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

Tween Value(std::function<float()> get, std::function<void(float)> set, float to, float duration, engine::Object* target) {
  // Without a target nothing ends the tween when an object dies, so whatever the two functions
  // capture must outlive it.
  return To<float>(std::move(get), std::move(set), to, duration, target);
}

Tween MoveLocal(Transform* t, Vector3 to, float duration) {
  assert(t);
  return To<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration, t);
}

Tween Move(Transform* t, Vector3 to, float duration) {
  assert(t);
  return To<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration, t);
}

Tween MoveLocalY(Transform* t, float to, float duration) {
  assert(t);
  return To<float>([t] { return t->LocalPosition().y; },
                   [t](float y) {
                     // The position is read afresh on each update, so x and z stay free for other
                     // tweens or code to change meanwhile.
                     auto p = t->LocalPosition();
                     p.y = y;
                     t->SetLocalPosition(p);
                   },
                   to, duration, t);
}

Tween ScaleLocal(Transform* t, Vector3 to, float duration) {
  assert(t);
  return To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration, t);
}

Tween RotateLocal(Transform* t, Vector3 eulerDegrees, float duration) {
  assert(t);
  // The angles become one quaternion here and the blend runs between rotations, not between
  // angles, so full turns in the angles are lost: 360 degrees gives no motion.
  return To<Quaternion>([t] { return t->LocalRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
                        Quaternion::Euler(eulerDegrees), duration, t);
}

Tween Rotate(Transform* t, Vector3 eulerDegrees, float duration) {
  assert(t);
  return To<Quaternion>([t] { return t->Rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                        Quaternion::Euler(eulerDegrees), duration, t);
}

Tween AnchorPos(ui::RectTransform* rect, engine::Vector2 to, float duration) {
  assert(rect);
  return To<engine::Vector2>([rect] { return rect->AnchoredPosition(); },
                             [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); }, to, duration, rect);
}

Tween ColorTo(ui::Graphic* graphic, engine::Color to, float duration) {
  assert(graphic);
  return To<engine::Color>([graphic] { return graphic->GetColor(); },
                           [graphic](engine::Color c) { graphic->SetColor(c); }, to, duration, graphic);
}

Tween Fade(ui::Graphic* graphic, float alpha, float duration) {
  assert(graphic);
  return To<float>([graphic] { return graphic->GetColor().a; },
                   [graphic](float a) {
                     // Reads the current colour each time, so red, green and blue changed during
                     // the fade are kept.
                     auto c = graphic->GetColor();
                     c.a = a;
                     graphic->SetColor(c);
                   },
                   alpha, duration, graphic);
}

}  // namespace tween
