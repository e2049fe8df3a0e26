#pragma once
// Keeps other UI elements (the slaves) as large as this one plus a fixed offset each: whenever
// this rectangle's size changes, each slave's width (with horizontal) and height (with vertical)
// becomes this rectangle's size delta on that axis plus the slave's offset, keeping the slave's
// anchors. The size delta is what is read, so the driver's anchors are expected to coincide on each
// driven axis. Changing the settings or the list takes effect at the next size change. Slaves
// without a rectangle are skipped; driven sizes are recorded as driven by this component.
#include <vector>

#include "platform/ui/DrivenRectTransformTracker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace EZComponent::UI {

using engine::Vector2;

class EZSizeDriver : public ui::UIBehaviour {
 public:
  struct Slave {
    engine::Ref<ui::RectTransform> rectTransform;
    Vector2 sizeOffset;
  };

  [[nodiscard]] bool Horizontal() const noexcept { return m_Horizontal; }
  void SetHorizontal(bool value) noexcept { m_Horizontal = value; }
  [[nodiscard]] bool Vertical() const noexcept { return m_Vertical; }
  void SetVertical(bool value) noexcept { m_Vertical = value; }
  [[nodiscard]] const std::vector<Slave>& SlaveList() const noexcept { return m_SlaveList; }
  void SetSlaveList(std::vector<Slave> slaves) { m_SlaveList = std::move(slaves); }

  // "horizontal", "vertical".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void OnDisable() override { tracker.Clear(); }
  void OnRectTransformDimensionsChange() override { HandleSlaves(); }
  // Applies the sizes now.
  virtual void HandleSlaves();

 private:
  bool m_Horizontal = true;
  bool m_Vertical = true;
  std::vector<Slave> m_SlaveList;
  engine::Ref<ui::RectTransform> m_RectTransform;
  ui::DrivenRectTransformTracker tracker;
};

}  // namespace EZComponent::UI
