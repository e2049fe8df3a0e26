#pragma once
// The move pad with a walk ring and a run ring (not polled by the fight panel): the drag length is
// limited to half the width of maxOpArea, and `run` is set while the drag reaches past half the
// width of walkOpArea. Main thread only.
#include "match/controls/JoystickBase.h"

namespace Match {

class MoveJoystickCtrl final : public JoystickBase<MoveJoystickCtrl> {
 public:
  static constexpr const char* kClassName = "MoveJoystickCtrl";

  engine::Ref<ui::RectTransform> walkOpArea;
  engine::Ref<ui::RectTransform> maxOpArea;

  [[nodiscard]] bool run() const noexcept { return run_; }
  [[nodiscard]] float runOpMinDis() const noexcept { return runOpMinDis_; }

  void OnDrag(ui::PointerEventData& data) override;
  void OnEndDrag(ui::PointerEventData& data) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  bool run_ = false;
  float runOpMinDis_ = 0.0f;
};

}  // namespace Match
