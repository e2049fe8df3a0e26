/*
 * Queues a rebuild when an active element changes, and loads its settings from properties.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/LayoutRebuilder.h"

namespace ui {

void LayoutElement::SetDirty() {
  if (auto* rect = dynamic_cast<RectTransform*>(GetTransform()); rect && IsActive()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// Assigns the fields directly, bypassing Set, so reading properties does not itself queue a
// rebuild.
void LayoutElement::ReadProperties(const engine::PropertyMap& p) {
  ignoreLayout_ = p.GetBool("ignoreLayout", ignoreLayout_);
  min_ = p.GetVector2("minSize", min_);
  preferred_ = p.GetVector2("preferredSize", preferred_);
  flexible_ = p.GetVector2("flexibleSize", flexible_);
  priority_ = p.GetInt("layoutPriority", priority_);
}

}  // namespace ui
