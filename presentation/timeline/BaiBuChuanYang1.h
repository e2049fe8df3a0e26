#pragma once
// The special-shot cut-scene object, whose whole lifecycle a script table runs: the table comes
// from TimelineManager.BaiBuChuanYang at creation, and each hook calls the table's function of its
// name ("Strat" at the first frame, "Update", "FixedUpdate", "LateUpdate", "OnGUI", "OnDisable",
// "OnDestroy") when it has one. Without a table nothing is called. Main thread only.
#include "platform/engine/Component.h"
#include "platform/lua/LuaRef.h"

namespace Presentation {

class BaiBuChuanYang1 : public engine::Behaviour {
 public:
  float shootBallEventNormalizedTime = 0;
  ::lua::LuaTable table;

 protected:
  void Awake() override;
  void Start() override { CallTable("Strat"); }
  void Update() override { CallTable("Update"); }
  void FixedUpdate() override { CallTable("FixedUpdate"); }
  void LateUpdate() override { CallTable("LateUpdate"); }
  void OnGUI() override { CallTable("OnGUI"); }
  void OnDisable() override { CallTable("OnDisable"); }
  void OnDestroy() override { CallTable("OnDestroy"); }

 private:
  void CallTable(const char* function) const;
};

}  // namespace Presentation
