#pragma once
// Runs the layout protocol (Layout.h). MarkLayoutForRebuild queues the layout root of a rectangle:
// the rectangle itself, or its highest ancestor reached through parents that each carry an active
// layout group. Queued roots are rebuilt once, at the end of the frame (after LateUpdate, in the
// engine's end-of-frame step), in the order they were first queued; marks made during those
// rebuilds wait for the next frame, so layouts that mark each other cannot loop. Marks for objects
// being destroyed are dropped. Main thread only.
#include <cstddef>

#include "platform/ui/RectTransform.h"

namespace ui {

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform& rect);
  // The four passes over `root`'s active subtree, now.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Rebuilds what is queued now (what the end of the frame does).
  static void RebuildPending();
  [[nodiscard]] static std::size_t PendingCount();
};

}  // namespace ui
