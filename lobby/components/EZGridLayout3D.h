#pragma once
// Places the children of an object on a 3D grid in local space: the n-th placed child goes to
// offset + distance * (ix, iy, iz), its indices counted along the axes in axisOrder (the first
// axis fastest: constraint1 points, then constraint2 lines of them, then layers). The grid is not
// centred: it grows from offset in the directions of distance's signs. With activeObjectsOnly,
// children whose own active flag is off are skipped and leave no gap. A constraint below 1 counts
// as 1; an axis order outside the six leaves the child where it is but keeps its index.
//
// Placed again: every frame (Update), when the children change (OnChange, while active and
// enabled), on ResetChildren, and whenever a setter changes a value (at once, in any mode).
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace EZComponent {

using engine::Vector3;

class EZGridLayout3D : public engine::Behaviour {
 public:
  enum class UpdateMode { OnChange = 0, Update = 1, Manual = 2 };
  enum class AxisOrder { XYZ = 0, XZY = 1, YXZ = 2, YZX = 3, ZXY = 4, ZYX = 5 };

  [[nodiscard]] UpdateMode GetUpdateMode() const noexcept { return m_UpdateMode; }
  void SetUpdateMode(UpdateMode value) { SetProperty(m_UpdateMode, value); }
  [[nodiscard]] AxisOrder GetAxisOrder() const noexcept { return m_AxisOrder; }
  void SetAxisOrder(AxisOrder value) { SetProperty(m_AxisOrder, value); }
  [[nodiscard]] int Constraint1() const noexcept { return m_Constraint1; }
  void SetConstraint1(int value) { SetProperty(m_Constraint1, value); }
  [[nodiscard]] int Constraint2() const noexcept { return m_Constraint2; }
  void SetConstraint2(int value) { SetProperty(m_Constraint2, value); }
  [[nodiscard]] Vector3 Offset() const noexcept { return m_Offset; }
  void SetOffset(Vector3 value) { SetProperty(m_Offset, value); }
  [[nodiscard]] Vector3 Distance() const noexcept { return m_Distance; }
  void SetDistance(Vector3 value) { SetProperty(m_Distance, value); }
  [[nodiscard]] bool ActiveObjectsOnly() const noexcept { return m_ActiveObjectsOnly; }
  void SetActiveObjectsOnly(bool value) { SetProperty(m_ActiveObjectsOnly, value); }

  // Places every child now.
  void ResetChildren();

  // "updateMode" (0..2), "axisOrder" (0..5), "constraint1", "constraint2", "offset", "distance"
  // (x,y,z each), "activeObjectsOnly".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void Update() override;
  void OnTransformChildrenChanged() override;

 private:
  template <class T>
  void SetProperty(T& current, T value) {
    if (current == value) return;
    current = value;
    ResetChildren();
  }

  UpdateMode m_UpdateMode = UpdateMode::OnChange;
  AxisOrder m_AxisOrder = AxisOrder::XYZ;
  int m_Constraint1 = 5;
  int m_Constraint2 = 5;
  Vector3 m_Offset;
  Vector3 m_Distance{1, 1, 1};
  bool m_ActiveObjectsOnly = true;
};

}  // namespace EZComponent
