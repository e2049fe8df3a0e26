#pragma once
// Bases of the HUD components that listen while enabled: to the running match's events
// (HudEventListener) or to the in-match bus (HudBusListener, which also stops at destruction and
// from then on marks itself `destory`, so late deliveries are ignored). Subclasses subscribe in
// OnEnable; every subscription goes at disable. Main thread only.
#include "match/hud/BusListeners.h"
#include "match/services/SimEventSubscription.h"
#include "platform/engine/Component.h"

namespace Match {

class HudEventListener : public engine::Behaviour {
 protected:
  HudEventListener() : events_(this) {}
  void OnDisable() override { events_.Clear(); }

  SimEventSubscription events_;
};

class HudBusListener : public engine::Behaviour {
 public:
  bool destory = false;

 protected:
  void OnDisable() override { bus_.Clear(); }
  void OnDestroy() override {
    destory = true;
    bus_.Clear();
  }

  BusListeners bus_;
};

}  // namespace Match
