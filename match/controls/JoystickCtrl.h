#pragma once
// The fight panel's move pad: the generic pad as it is, its drag length limited to half its width.
// Input polling reads m_dir as the move direction. Main thread only.
#include "match/controls/JoystickBase.h"

namespace Match {

class JoystickCtrl final : public JoystickBase<JoystickCtrl> {
 public:
  static constexpr const char* kClassName = "JoystickCtrl";
};

}  // namespace Match
