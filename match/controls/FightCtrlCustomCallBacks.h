#pragma once
// The fight panel's simulation callback listener: registered for the running match while enabled;
// it takes the end of every session step and does nothing with it. Main thread only.
#include "platform/simfw/scene/SimCallbackBehaviour.h"

namespace Match {

class FightCtrlCustomCallBacks final : public simfw::SimCallbackBehaviour {
 public:
  void OnSimulateFinished(simfw::SimGame& /*game*/, const simfw::Frame& /*latest*/) override {}
};

}  // namespace Match
