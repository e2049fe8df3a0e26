#pragma once
// UICanvas_PassRotate_Role: two pass pivots around a role, each stretched toward its target when
// shown; every frame hides both again, so a show lasts one frame. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Match {

class UICanvas_PassRotate_Role : public engine::Behaviour {
 public:
  static constexpr float kLengthScale = 0.37f;  // pivot depth per world unit of distance

  engine::Ref<engine::Transform> m_Point;
  float m_Speed = 200.0f;  // not read
  engine::Ref<engine::Transform> tran1, tran2;
  engine::Ref<engine::Transform> m_TranPoint1, m_TranPoint2;
  engine::Vector3 tran1Pos, tran2Pos;  // not read

  void SetRotate(engine::Vector3 dir);
  void SetShow(bool isShow) {
    SetPoint1Show(isShow);
    SetPoint2Show(isShow);
  }
  void SetPoint1Show(bool isShow) { ShowPoint(m_TranPoint1.Get(), tran1.Get(), isShow); }
  void SetPoint2Show(bool isShow) { ShowPoint(m_TranPoint2.Get(), tran2.Get(), isShow); }

 protected:
  void Update() override { SetShow(false); }

 private:
  void ShowPoint(engine::Transform* point, const engine::Transform* target, bool isShow);
};

}  // namespace Match
