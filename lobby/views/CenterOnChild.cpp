/*
 * Computes for each card the content position that centres it, then moves the content there by one
 * of two routes. Dragging picks the nearest card and stores its position in _targetPos, and the
 * end of the drag lets Update glide to it; buttons and clicks go through MoveToIndex, which tweens
 * by a distance counted in cells. Both routes share _curCenterChildIndex, from which SetCellScale
 * styles the cards. Init has to run first, since it fetches the content and fills _childrenPos.
 */
#include "lobby/views/CenterOnChild.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "lobby/views/TileElements.h"
#include "platform/engine/Time.h"
#include "platform/tween/PropertyTween.h"

namespace Lobby {
namespace {

constexpr float kOffCentreDrop = -19.0f;  // how far the visual of a card off the middle sits lower
constexpr int kBadgeChild = 5;            // the visual's sixth child carries the badge image
constexpr float kArrived = 0.01f;

// Null for a null transform or one that is not a RectTransform, so callers test the result.
ui::RectTransform* RectOf(engine::Transform* t) { return dynamic_cast<ui::RectTransform*>(t); }

}  // namespace

void CenterOnChild::ReadProperties(const engine::PropertyMap& p) {
  // Only 1 selects vertical; another number gives horizontal, and a missing key keeps the current
  // direction.
  Dir = p.GetInt("Dir", static_cast<int>(Dir)) == 1 ? ScrollDir::Vertical : ScrollDir::Horizontal;
  MoveToCenterSpeed = p.GetFloat("MoveToCenterSpeed", MoveToCenterSpeed);
  MoveSpeed = p.GetFloat("MoveSpeed", MoveSpeed);
  CenterScale = p.GetFloat("CenterScale", CenterScale);
  UnCenterScale = p.GetFloat("UnCenterScale", UnCenterScale);
}

engine::GameObject* CenterOnChild::CurCenterChildItem() const {
  // The index is -1 from the start of a drag until its first move, and MoveToIndex stores its
  // argument unchecked, so the range is tested here.
  if (!_content || _curCenterChildIndex < 0 || _curCenterChildIndex >= _content->ChildCount()) return nullptr;
  return _content->GetChild(_curCenterChildIndex)->GetGameObject();
}

void CenterOnChild::Init() {
  _scrollView = GetComponent<ui::ScrollRect>();
  if (!_scrollView) {
    spdlog::error("ScrollRect is null");
    return;
  }
  _content = _scrollView->Content();
  layoutGroup = _content ? _content->GetComponent<ui::LayoutGroup>() : nullptr;
  if (!layoutGroup) spdlog::error("LayoutGroup component is null");
  // Centring an end card can carry the content past the edge of the view, which a restricted
  // movement would undo.
  _scrollView->SetMovement(ui::MovementType::Unrestricted);
  _childrenPos.clear();

  const ui::RectTransform* own = RectOf(GetTransform());
  const float width = own != nullptr ? own->GetRect().width : 0.0f;
  const float height = own != nullptr ? own->GetRect().height : 0.0f;
  // One entry per child, size zero for a child without a rect, so that the same index names a card
  // in sizes, in _childrenPos and among the content's children.
  std::vector<engine::Vector2> sizes;
  if (_content)
    for (engine::Transform* child : _content->Children())
      sizes.push_back(RectOf(child) != nullptr ? RectOf(child)->SizeDelta() : engine::Vector2{});

  const bool horizontal = Dir == ScrollDir::Horizontal;
  const auto* line = dynamic_cast<const ui::HorizontalOrVerticalLayoutGroup*>(layoutGroup.Get());
  // A line layout counts only when it runs along the scroll axis; a grid is accepted for either
  // direction.
  const bool lineAlongAxis = line != nullptr && (horizontal ? dynamic_cast<const ui::HorizontalLayoutGroup*>(line) != nullptr
                                                            : dynamic_cast<const ui::VerticalLayoutGroup*>(line) != nullptr);
  const auto* grid = dynamic_cast<const ui::GridLayoutGroup*>(layoutGroup.Get());
  if (!lineAlongAxis && grid == nullptr) {
    spdlog::error(horizontal ? "Horizontal ScrollView is using VerticalLayoutGroup"
                             : "Vertical ScrollView is using HorizontalLayoutGroup");
  } else {
    // Along the axis: the first card centred, then each next one a card's distance further.
    const auto size = [horizontal](engine::Vector2 s) { return horizontal ? s.x : s.y; };
    // Later cards lie to the right or below, so the content moves left (falling x) or up (rising
    // y) to centre them. This keeps the positions monotonic, which FindClosestPos relies on.
    const float direction = horizontal ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      if (grid != nullptr) {
        const float cell = size(grid->CellSize());
        const float spacing = size(grid->Spacing());
        // Grid cells share one size, so the step is constant. With a width of 1000, cells of 200
        // and spacing 20, the positions are 500 - 100 = 400, then 180, then -40.
        _childrenPos.push_back(i == 0 ? (horizontal ? width / 2 - cell / 2 : cell / 2 - height / 2)
                                      : _childrenPos.back() + direction * (cell + spacing));
      } else {
        // Cards in a line may differ in size, so the step runs from centre to centre: half of each
        // neighbour plus the spacing. With a width of 1000, cards of 200 and 300 and spacing 20,
        // the first position is 400 and the second 400 - (20 + 150 + 100) = 130.
        _childrenPos.push_back(i == 0 ? (horizontal ? width / 2 - sizes[0].x / 2 : sizes[0].y / 2 - height / 2)
                                      : _childrenPos.back() + direction * (line->Spacing() + size(sizes[i]) / 2 +
                                                                            size(sizes[i - 1]) / 2));
      }
    }
  }
  // The first card is taken as the centred one and styled so; the content itself is not moved
  // here.
  _curCenterChildIndex = 0;
  _isCentering = false;
  SetCellScale();
}

void CenterOnChild::SetCellScale() {
  if (!_content) return;
  for (int i = 0; i < _content->ChildCount(); ++i) {
    engine::Transform* card = _content->GetChild(i);
    const bool centred = i == _curCenterChildIndex;
    const float scale = centred ? CenterScale : UnCenterScale;
    card->SetLocalScale({scale, scale, scale});
    engine::Transform* visual = card->GetChild(0);
    // A card with no visual still gets its scale; only the offset and the badge are passed over.
    if (visual == nullptr) continue;
    if (ui::RectTransform* rect = RectOf(visual)) rect->SetAnchoredPosition({0.0f, centred ? 0.0f : kOffCentreDrop});
    engine::Transform* badge = visual->GetChild(kBadgeChild);
    if (auto* image = badge != nullptr ? badge->GetComponent<ui::Image>() : nullptr)
      image->SetColor(centred ? kWhite : kGrey);
  }
}

std::pair<float, int> CenterOnChild::FindClosestPos(float p) const {
  float best = std::numeric_limits<float>::infinity();
  std::pair<float, int> found{0.0f, -1};
  for (std::size_t i = 0; i < _childrenPos.size(); ++i) {
    const float distance = std::fabs(p - _childrenPos[i]);
    // Distances fall and then rise along monotonic positions, so the first one that is no smaller
    // ends the search, and a tie goes to the earlier card. For positions 400, 180, -40 and p = 100
    // the distances are 300, 80, 140, which gives (180, 1).
    if (distance >= best) break;
    best = distance;
    found = {_childrenPos[i], static_cast<int>(i)};
  }
  spdlog::debug("CenterOnChild: nearest card {}", found.second);
  return found;
}

float CenterOnChild::ContentAxis() const noexcept {
  if (!_content) return 0.0f;
  const engine::Vector3 p = _content->LocalPosition();
  return Dir == ScrollDir::Horizontal ? p.x : p.y;
}

void CenterOnChild::SetContentAxis(float value) {
  if (!_content) return;
  // The whole position is read first so that the other axis and z keep their values.
  engine::Vector3 p = _content->LocalPosition();
  (Dir == ScrollDir::Horizontal ? p.x : p.y) = value;
  _content->SetLocalPosition(p);
}

void CenterOnChild::OnBeginDrag(ui::PointerEventData& /*data*/) {
  // Ends a glide still under way, which would otherwise pull the content against the drag in
  // Update.
  _isCentering = false;
  _curCenterChildIndex = -1;
}

void CenterOnChild::OnDrag(ui::PointerEventData& /*data*/) {
  const auto [position, index] = FindClosestPos(ContentAxis());
  _curCenterChildIndex = index;
  // Kept for the glide: OnEndDrag does not search again, so the target is the card picked by the
  // last drag event.
  _targetPos = position;
  SetCellScale();
}

void CenterOnChild::OnEndDrag(ui::PointerEventData& /*data*/) {
  const ::lua::LuaValue args[] = {::lua::NativeObject::Borrow(CurCenterChildItem())};
  (void)Corvane::Util::CallMethod("UISelectFootBallerCtrl", "SetRole", args);
  _isCentering = true;
}

void CenterOnChild::Update() {
  if (!_isCentering) return;
  // The clamp keeps a long frame from overshooting: at speed 10, a frame of 0.016 s covers 0.16 of
  // the remaining distance, while one of 0.2 s would give 2 and is held to 1, landing on the
  // target.
  const float factor = std::clamp(MoveToCenterSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
  const float current = ContentAxis();
  const float next = current + (_targetPos - current) * factor;
  SetContentAxis(next);
  if (std::fabs(_targetPos - next) < kArrived) _isCentering = false;
}

void CenterOnChild::Move(std::int32_t index) {
  const auto* grid = dynamic_cast<const ui::GridLayoutGroup*>(layoutGroup.Get());
  if (grid == nullptr || !_content || Dir != ScrollDir::Horizontal) {
    spdlog::error("CenterOnChild.Move needs a horizontal carousel over a grid");
    return;
  }
  // Distance between the centres of neighbouring cells. With cells of 200 and spacing 20, going
  // from card 1 to card 3 shifts the content by 220 * (1 - 3) = -440, to the left.
  const float step = grid->CellSize().x + grid->Spacing().x;
  const engine::Vector2 from = _content->AnchoredPosition();
  (void)tween::AnchorPos(_content.Get(), {from.x + step * static_cast<float>(_curCenterChildIndex - index), from.y},
                         MoveSpeed)
      .SetEase(tween::Ease::OutCubic);
}

void CenterOnChild::MoveToIndex(int index) {
  // Move measures the distance from the old _curCenterChildIndex, so it has to run before the
  // index is replaced.
  Move(index);
  _curCenterChildIndex = index;
  // Keeps Update from gliding to the last drag's target while the tween moves the content.
  _isCentering = false;
  SetCellScale();
}

void CenterOnChild::LeftBtnClick() {
  // At the first card the index stays the same, so the requested shift is zero cells.
  MoveToIndex(_curCenterChildIndex - 1 >= 0 ? _curCenterChildIndex - 1 : _curCenterChildIndex);
}

void CenterOnChild::RightBtnClick() {
  // The size is converted to int before the subtraction, so an empty list gives -1 instead of
  // wrapping round, and the index then stays where it is.
  const int last = static_cast<int>(_childrenPos.size()) - 1;
  MoveToIndex(_curCenterChildIndex + 1 <= last ? _curCenterChildIndex + 1 : _curCenterChildIndex);
}

void CenterOnChild::ItemClickFunction(std::int32_t index) { MoveToIndex(index); }

}  // namespace Lobby
