/*
 * Draws stamina as a row of cells. SetPhysicalPower derives the cell count from the maximum,
 * BuildCells adds or removes cells and their backgrounds to match, and FillCells sizes them to the
 * row and sets the fill amounts. Cells are rebuilt before filling because the fill works on the
 * children present.
 */
#include "match/hud/UIPhysicalPower.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/tween/Shake.h"

namespace Match {
namespace {

// Takes a child out of its container at once (its destruction waits for the end of the frame).
void RemoveChild(engine::Transform& container, int index) {
  engine::GameObject* child = container.GetChild(index)->GetGameObject();
  // Without this the child would still be counted until the end of the frame, and the trimming
  // loop in BuildCells would not end.
  child->GetTransform()->SetParent(nullptr);
  engine::Object::Destroy(child);
}

ui::Image* ImageOf(engine::Transform* cell) {
  return cell == nullptr ? nullptr : cell->GetGameObject()->GetComponentInChildren<ui::Image>();
}

}  // namespace

void UIPhysicalPower::Awake() {
  if (physicalPowerContentTran) {
    // Read once; later changes to the container's width do not reach the cell sizes.
    L = physicalPowerContentTran->GetRect().width;
    physicalPowerGrid = physicalPowerContentTran->GetGameObject()->GetComponent<ui::GridLayoutGroup>();
  }
  if (physicalBGPowerContentTran)
    physicalPowerBGGrid = physicalBGPowerContentTran->GetGameObject()->GetComponent<ui::GridLayoutGroup>();
  BuildCells(0);  // what the template left in the containers
}

int UIPhysicalPower::CellCount() const noexcept {
  return physicalPowerContentTran ? physicalPowerContentTran->ChildCount() : 0;
}

ui::Image* UIPhysicalPower::Cell(int index) const noexcept {
  if (index < 0 || index >= CellCount()) return nullptr;
  return ImageOf(physicalPowerContentTran->GetChild(index));
}

// Returns -1 for an unusable cell size and 0 for a maximum that is not above 0, NaN included. At
// 30 per cell, a maximum of 100 gives 3.33, rounded up to 4 cells.
int UIPhysicalPower::CellsFor(float maxValue) const noexcept {
  const float per = physicalPowerCellExpress;
  if (!(per > 0.0f) || !std::isfinite(per)) return -1;
  if (!(maxValue > 0.0f)) return 0;
  const double cells = std::ceil(static_cast<double>(maxValue) / per);
  // Compared as a double, since casting a huge or infinite value to int is undefined. One above
  // the limit tells the caller to warn and cap.
  return cells > kMaxCells ? kMaxCells + 1 : static_cast<int>(cells);
}

void UIPhysicalPower::SetPhysicalPower(float value, float maxValue) {
  int cells = CellsFor(maxValue);
  if (cells < 0) {
    spdlog::error("UIPhysicalPower on \"{}\": stamina per cell {} is not above 0", GetGameObject()->GetName(),
                  physicalPowerCellExpress);
    return;
  }
  if (cells > kMaxCells) {
    spdlog::warn("UIPhysicalPower on \"{}\": a maximum of {} needs more than {} cells", GetGameObject()->GetName(),
                 maxValue, kMaxCells);
    cells = kMaxCells;
  }
  BuildCells(cells);
  FillCells(value, maxValue);
}

void UIPhysicalPower::BuildCells(int count) {
  if (!physicalPowerContentTran) return;
  engine::Transform& cells = *physicalPowerContentTran;
  engine::Transform* backs = physicalBGPowerContentTran.Get();
  while (cells.ChildCount() > count) {
    const int last = cells.ChildCount() - 1;
    RemoveChild(cells, last);
    // Removing the same index from both containers keeps the backgrounds paired with their cells.
    if (backs != nullptr && backs->ChildCount() > last) RemoveChild(*backs, last);
  }
  // Trimming works without a prefab; only growing needs one.
  if (!physicalPowerPrefab) return;
  while (cells.ChildCount() < count) {
    engine::GameObject* cell = physicalPowerPrefab->Instantiate(&cells);
    if (ui::Image* image = ImageOf(cell->GetTransform())) image->SetColor(physicalPowerCellColor);
    if (backs != nullptr && physicalPowerBGPrefab) physicalPowerBGPrefab->Instantiate(backs);
  }
}

void UIPhysicalPower::FillCells(float value, float maxValue) {
  const int count = CellCount();
  if (count == 0) return;
  const float per = physicalPowerCellExpress;
  // NaN is replaced first because clamp would let it through. The upper bound is above 0 here:
  // other maxima leave no cells and returned earlier.
  value = std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, maxValue);
  for (ui::GridLayoutGroup* grid : {physicalPowerGrid.Get(), physicalPowerBGGrid.Get()}) {
    if (grid == nullptr) continue;
    // A row of 200 with 4 cells and a spacing of 2 gives (200 - 6) / 4 = 48.5 per cell.
    const float width = (L - grid->Spacing().x * static_cast<float>(count - 1)) / static_cast<float>(count);
    grid->SetCellSize({width, grid->CellSize().y});
  }
  for (int i = 0; i < count; ++i)
    if (ui::Image* cell = Cell(i)) cell->SetFillAmount(1.0f);
  // At 30 per cell, a value of 70 out of 100 uses 3 cells: two stay full, the third gets 10 / 30
  // and the fourth is emptied below.
  const int full = std::min(count, static_cast<int>(std::ceil(value / per)));
  // At the maximum the last cell stays full even when it covers less than a whole step, as with
  // 100 at 30 per cell.
  if (value != maxValue && full > 0) {
    const float part = std::fmod(value, per) / per;
    // A remainder of 0 means the cell is exactly used up, as with 60 at 30 per cell, so it is
    // shown full.
    if (ui::Image* cell = Cell(full - 1)) cell->SetFillAmount(part == 0.0f ? 1.0f : part);
  }
  for (int i = full; i < count; ++i)
    if (ui::Image* cell = Cell(i)) cell->SetFillAmount(0.0f);
}

void UIPhysicalPower::PlayShake() {
  // A call during a running shake is dropped, so shakes do not stack.
  if (m_Tweener.IsActive() || GetTransform()->ChildCount() == 0) return;
  m_Tweener = tween::ShakeScale(GetTransform()->GetChild(0),
                                {.duration = 0.5f, .strength = 0.23f, .vibrato = 10, .randomness = 90.0f, .fadeOut = true});
}

void UIPhysicalPower::SetMyImg(bool isMy) {
  m_IsMy = isMy;
  if (m_Myimg) m_Myimg->GetGameObject()->SetActive(isMy);
}

}  // namespace Match
