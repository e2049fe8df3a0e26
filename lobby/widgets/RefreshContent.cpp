/*
 * Forces a canvas update on both sides of the scroll, because the normalised position is relative
 * to the content's height: the first lays out the new content, the second applies the move at
 * once.
 */
#include "lobby/widgets/RefreshContent.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"

namespace Lobby {

void RefreshContent::Refresh(engine::GameObject* obj) {
  auto* scroll = obj != nullptr ? obj->GetComponent<ui::ScrollRect>() : nullptr;
  if (scroll == nullptr) {
    spdlog::error("RefreshContent.Refresh: {} has no scroll view", obj != nullptr ? obj->GetName() : "null");
    return;
  }
  ui::Canvas::ForceUpdateCanvases();
  scroll->SetVerticalNormalizedPosition(0.0f);
  ui::Canvas::ForceUpdateCanvases();
}

}  // namespace Lobby
