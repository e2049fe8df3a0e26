/*
 * One running index numbers the children that are not skipped; ResetChildren splits it into three
 * counters, and a table assigns these to x, y and z. The frame update and the child-change
 * callback only decide, by update mode, whether to call it. Positions are computed afresh from the
 * index, so repeating the call with the same children and settings gives the same result.
 */
#include "lobby/components/EZGridLayout3D.h"

#include <algorithm>
#include <array>

namespace EZComponent {
namespace {

// For each order, which of (first, second, third) each of x, y, z takes.
constexpr std::array<std::array<int, 3>, 6> kPlaceOfAxis{{
    {0, 1, 2},  // XYZ
    {0, 2, 1},  // XZY
    {1, 0, 2},  // YXZ
    {2, 0, 1},  // YZX
    {1, 2, 0},  // ZXY
    {2, 1, 0},  // ZYX
}};

}  // namespace

void EZGridLayout3D::Update() {
  if (m_UpdateMode == UpdateMode::Update) ResetChildren();
}

void EZGridLayout3D::OnTransformChildrenChanged() {
  if (IsActiveAndEnabled() && m_UpdateMode == UpdateMode::OnChange) ResetChildren();
}

void EZGridLayout3D::ResetChildren() {
  // Limited here because the setters and ReadProperties store constraints as given, and zero would
  // break the divisions below.
  const int c1 = std::max(1, m_Constraint1);
  const int c2 = std::max(1, m_Constraint2);
  // A negative order becomes a huge unsigned value, so the single size test below rejects it as
  // well.
  const auto order = static_cast<std::size_t>(m_AxisOrder);
  int n = 0;
  for (engine::Transform* child : GetTransform()->Children()) {
    if (m_ActiveObjectsOnly && !child->GetGameObject()->ActiveSelf()) continue;
    if (order < kPlaceOfAxis.size()) {
      // With both constraints 5, n = 58 gives {3, 1, 2}: 58 % 5, (58 % 25) / 5 and 58 / 25. Under
      // XZY the table entry {0, 2, 1} then yields x = 3, y = 2, z = 1.
      const std::array<int, 3> index{n % c1, (n % (c1 * c2)) / c1, n / (c1 * c2)};
      const auto& place = kPlaceOfAxis[order];
      const auto at = [&](int axis) { return static_cast<float>(index[static_cast<std::size_t>(place[static_cast<std::size_t>(axis)])]); };
      child->SetLocalPosition({m_Offset.x + m_Distance.x * at(0), m_Offset.y + m_Distance.y * at(1), m_Offset.z + m_Distance.z * at(2)});
    }
    ++n;
  }
}

void EZGridLayout3D::ReadProperties(const engine::PropertyMap& p) {
  m_UpdateMode = static_cast<UpdateMode>(std::clamp(p.GetInt("updateMode", static_cast<int>(m_UpdateMode)), 0, 2));
  // Stored without clamping, as ResetChildren checks the range before using the table.
  m_AxisOrder = static_cast<AxisOrder>(p.GetInt("axisOrder", static_cast<int>(m_AxisOrder)));
  m_Constraint1 = p.GetInt("constraint1", m_Constraint1);
  m_Constraint2 = p.GetInt("constraint2", m_Constraint2);
  m_Offset = p.GetVector3("offset", m_Offset);
  m_Distance = p.GetVector3("distance", m_Distance);
  m_ActiveObjectsOnly = p.GetBool("activeObjectsOnly", m_ActiveObjectsOnly);
}

}  // namespace EZComponent
