#pragma once
// TestSkyBox: shows its children (scenery such as a sky) only while no match is running or
// starting. Every frame, while a battle scene hub exists, every descendant (inactive ones included)
// is shown exactly when neither the hub's m_IsGameing nor its IsStartGame is set; the object itself
// is left as it is. Without a hub nothing changes. Main thread only.
#include "platform/engine/Component.h"

namespace DevTools {

class TestSkyBox : public engine::Behaviour {
 protected:
  void Update() override;
};

}  // namespace DevTools
