#pragma once
// Turns drags on the shop's hero model area into the script calls UIShopCtrl.OnBeginDrag,
// UIShopCtrl.OnDrag and UIShopCtrl.OnEndDrag, each with the one argument true (the pointer data is
// not passed, the results are not used). Main thread only.
#include "platform/engine/Component.h"
#include "platform/ui/EventSystem.h"

namespace Lobby {

class ShopFootBall : public engine::Behaviour,
                     public ui::IBeginDragHandler,
                     public ui::IDragHandler,
                     public ui::IEndDragHandler {
 public:
  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;
};

}  // namespace Lobby
