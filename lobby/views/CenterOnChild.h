#pragma once
// Turns the scroll view on the same object into a carousel of cards (the content's children). A
// drag picks the card nearest the middle as it moves; when it ends, the selection script is told
// (UISelectFootBallerCtrl.SetRole with that card's object, or nil) and the content glides until that
// card sits in the middle. The centred card gets CenterScale, its visual (first child) at (0, 0) and
// a white badge (the image on the visual's sixth child); the others UnCenterScale, the visual at
// (0, -19) and a grey badge. Arrow buttons and card clicks move the content by whole cells of its
// grid instead.
//
// Init (called by the scripts once the cards exist) computes, per card, the content position that
// centres it; it replaces the positions of an earlier Init. The glide moves the content's local
// position each frame a fraction MoveToCenterSpeed x frame time (at most all the way) towards the
// target, and stops within 0.01 of it. Main thread only.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"

namespace Lobby {

class CenterOnChild : public engine::Behaviour,
                      public ui::IBeginDragHandler,
                      public ui::IDragHandler,
                      public ui::IEndDragHandler {
 public:
  enum class ScrollDir : std::int32_t { Horizontal = 0, Vertical = 1 };

  ScrollDir Dir = ScrollDir::Horizontal;
  float MoveToCenterSpeed = 10.0f;  // glide rate, per second
  float MoveSpeed = 1.0f;           // seconds of a button or click move
  float CenterScale = 1.0f;
  float UnCenterScale = 0.9f;
  std::int32_t _curCenterChildIndex = -1;

  // The centred card's object; null with no content or an index outside the cards.
  [[nodiscard]] engine::GameObject* CurCenterChildItem() const;
  [[nodiscard]] const std::vector<float>& ChildrenPositions() const noexcept { return _childrenPos; }
  [[nodiscard]] bool IsCentering() const noexcept { return _isCentering; }

  // Needs the scroll view (logged "ScrollRect is null" otherwise); a content without a suitable
  // layout group for the direction is logged and gets no positions.
  void Init();
  void SetCellScale();
  void OnBeginDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;
  // One card to the left / right (stays at the first / last), then the looks.
  void LeftBtnClick();
  void RightBtnClick();
  // Moves to the card and makes it the centred one (no bounds test: outside the cards none is).
  void ItemClickFunction(std::int32_t index);
  // Tweens the content by whole cells (cubic ease-out, MoveSpeed seconds) so that `index` comes
  // where the centred card is; needs a grid on the content of a horizontal carousel (logged
  // otherwise). The centred index is left as it is.
  void Move(std::int32_t index);

  // "Dir" (0 horizontal, 1 vertical), "MoveToCenterSpeed", "MoveSpeed", "CenterScale",
  // "UnCenterScale".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Update() override;

 private:
  // The nearest position to `p` and its index ((0, -1) with none): positions are monotonic, so the
  // walk stops at the first one that is not closer.
  [[nodiscard]] std::pair<float, int> FindClosestPos(float p) const;
  [[nodiscard]] float ContentAxis() const noexcept;
  void SetContentAxis(float value);
  void MoveToIndex(int index);

  bool _isCentering = false;
  engine::Ref<ui::ScrollRect> _scrollView;
  engine::Ref<ui::RectTransform> _content;
  std::vector<float> _childrenPos;
  float _targetPos = 0.0f;
  engine::Ref<ui::LayoutGroup> layoutGroup;
};

}  // namespace Lobby
