/*
 * Destroys the previous frame's copies first and only then checks for a spline, a frequency and
 * items, so losing any of these also clears the row.
 */
#include "devtools/SplineDecorator.h"

#include "platform/engine/GameObject.h"

namespace DevTools {

void SplineDecorator::Awake() {
  if (BezierSpline* s = spline.Get()) s->SetControlPoint(1, {-11.0f, -1.0f, 0.0f});
}

void SplineDecorator::Update() {
  engine::Transform& self = *GetTransform();
  // Any child counts as an old copy, so other objects must not be parented here.
  for (engine::Transform* child : self.Children()) engine::Object::Destroy(child->GetGameObject());

  const BezierSpline* path = spline.Get();
  if (!path || frequency <= 0 || items.empty()) return;
  const int itemCount = static_cast<int>(items.size());
  // With frequency 2 and 3 items there are 6 samples, 0 to 5; on an open spline the step is 1 / 5
  // and the last copy sits on the end.
  const float step = path->SampleStep(frequency * itemCount);
  int sample = 0;
  for (int pass = 0; pass < frequency; ++pass) {
    for (const auto& item : items) {
      const float t = static_cast<float>(sample++) * step;
      if (!item) continue;  // a missing template leaves its places empty
      engine::Transform& copy = *item->Instantiate(&self)->GetTransform();
      const engine::Vector3 position = path->GetPoint(t);
      copy.SetPosition(position);
      if (lookForward) copy.LookAt(position + path->GetDirection(t));
    }
  }
}

void SplineDecorator::ReadProperties(const engine::PropertyMap& properties) {
  frequency = properties.GetInt("frequency", frequency);
  lookForward = properties.GetBool("lookForward", lookForward);
}

}  // namespace DevTools
