#pragma once
// UICanvas_ArrowFill: a direction arrow under the local role with a fill level, turned at once or
// smoothly, optionally never pointing behind its parent. Hidden at creation. Main thread only.
//
// Layout: m_ArrowTrans (the turning root) -> child 0 m_StartPos (the arrow mesh, whose material has
// the float "_progress") -> child 0 m_EndPos (the tip).
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rendering/Material.h"

namespace Match {

class UICanvas_ArrowFill : public engine::Behaviour {
 public:
  static constexpr std::string_view kProgressProperty = "_progress";
  static constexpr float kSizeUnit = 3.8f;  // the size whose depth scale is 1

  engine::Ref<engine::Transform> m_ArrowTrans;
  float m_RotateSpeed = 7.0f;
  engine::Ref<engine::Transform> m_StartPos;
  engine::Ref<engine::Transform> m_EndPos;
  std::shared_ptr<engine::Material> m_Material;

  void SetUIShow(bool isShow);
  void SetDir(engine::Vector3 dir);
  // Toward dir by m_RotateSpeed x frame time (0..1) of the way.
  void SetRotate(engine::Vector3 dir);
  // To these Euler angles (degrees) at once.
  void SetRotateNoLerp(engine::Vector3 euler);
  // Within 90 degrees of the parent's forward as SetRotate; beyond, snapped to the parent's right
  // axis or its opposite, whichever is within 90 degrees of dir.
  void SetLimitRotate(engine::Vector3 dir);
  // The same limit, turning at once within it.
  void SetLimitRotateNoLerp(engine::Vector3 dir);
  void SetHeight(float process);
  void SetSize(float size);
  // From the arrow's start to its tip, normalised (zero without the two).
  [[nodiscard]] engine::Vector3 GetArrowDir() const noexcept;

 protected:
  void Awake() override;

 private:
  // True when dir was limited (the arrow is then already turned).
  bool LimitBehindParent(engine::Vector3 dir);
};

}  // namespace Match
