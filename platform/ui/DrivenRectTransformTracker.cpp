/*
 * Marks rectangles with a driver and its flags in Add, and in Clear unmarks those still held by
 * the driver of the latest Add, so one tracker serves one driver between clears.
 */
#include "platform/ui/DrivenRectTransformTracker.h"

#include "platform/ui/RectTransform.h"

namespace ui {

void DrivenRectTransformTracker::Add(const engine::Object* driver, RectTransform* rect, DrivenTransformProperties properties) {
  if (!rect || !driver) return;
  driver_ = driver;
  // Compared before drivenBy_ is overwritten; afterwards the test would be true every time.
  const bool same = rect->drivenBy_.Get() == driver;
  rect->drivenBy_ = driver;
  rect->drivenProperties_ = same ? rect->drivenProperties_ | properties : properties;
  rects_.emplace_back(rect);
}

void DrivenRectTransformTracker::Clear() {
  const engine::Object* driver = driver_.Get();
  for (const engine::Ref<RectTransform>& ref : rects_) {
    RectTransform* rect = ref.Get();
    if (rect && rect->drivenBy_.Get() == driver) {
      rect->drivenBy_ = nullptr;
      rect->drivenProperties_ = DrivenTransformProperties::None;
    }
  }
  rects_.clear();
}

}  // namespace ui
