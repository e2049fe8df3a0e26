#pragma once
// UIPhysicalPower: a player's stamina bar, a row of cells (one per physicalPowerCellExpress of
// stamina) over a row of cell backgrounds, both laid out by grid layouts whose cell width shares
// the row's width L. The scripts set the stamina; the cells are rebuilt only when the maximum
// needs another count, then filled: full cells, the one holding the rest partly, empty ones after
// it. Values are taken within 0..maxValue; a maximum not above 0 shows no cells, and a cell size not
// above 0 changes nothing (logged). Main thread only.
//
// Layout: child 0 of the bar is what PlayShake shakes; the two containers hold only cells.
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"

namespace Match {

class UIPhysicalPower : public engine::Behaviour {
 public:
  // More cells than a bar can show; a larger count is cut here (logged).
  static constexpr int kMaxCells = 100;

  engine::Ref<ui::RectTransform> physicalPowerContentTran, physicalBGPowerContentTran;
  std::shared_ptr<engine::Prefab> physicalPowerPrefab, physicalPowerBGPrefab;
  engine::Ref<ui::Text> physicalPowerObj, m_PlayerName, m_Pos;
  engine::Ref<ui::Image> m_Myimg;
  engine::Ref<engine::Transform> m_TipPos;
  tween::Tween m_Tweener;
  bool m_IsMy = false;
  float duration = 0.0f;
  float physicalPowerCellExpress = 1.0f;  // stamina per cell
  float L = 0.0f;                          // width of the cell row, taken at creation
  engine::Ref<ui::GridLayoutGroup> physicalPowerGrid, physicalPowerBGGrid;
  engine::Color physicalPowerCellColor = engine::Color::White();

  void SetPhysicalPower(float value, float maxValue);
  // A 0.5 s scale shake of child 0, unless one still plays.
  void PlayShake();
  void SetPlayerName(const std::string& name) { SetText(m_PlayerName.Get(), name); }
  void SetPos(const std::string& pos) { SetText(m_Pos.Get(), pos); }
  void SetMyImg(bool isMy);

  // The cells' images in order (for what reads the bar).
  [[nodiscard]] int CellCount() const noexcept;
  [[nodiscard]] ui::Image* Cell(int index) const noexcept;

 protected:
  void Awake() override;
  void OnDestroy() override { m_Tweener.Kill(); }

 private:
  static void SetText(ui::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
  }
  // Cell count for the maximum; -1 when the cell size is unusable.
  [[nodiscard]] int CellsFor(float maxValue) const noexcept;
  void BuildCells(int count);
  void FillCells(float value, float maxValue);
};

}  // namespace Match
