#pragma once
// On-screen ping of the battle connection. While open, a routine sends a ping through the scripts
// ("RoomFrameManager.SendPingTest") every `timer` seconds of scaled time; the scripts call
// PINGCallBack when its answer arrives, which measures the time since the latest ping and colours
// the label: green below redTipMS / 2, yellow below redTipMS, red from it on. The label shows at
// most maxMS. Main thread only.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GUI.h"

namespace Corvane {

class FramePing : public engine::Behaviour {
 public:
  static constexpr float kAlpha = 64.0f / 255.0f;
  static constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, kAlpha};
  static constexpr engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, kAlpha};
  static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, kAlpha};

  float updateInterval = 0.2f;  // carried for the scripts
  double lastInterval = 0.0;    // carried
  int ms = 0;                   // shown, in milliseconds
  int redTipMS = 200;
  int maxMS = 256;
  float sendTime = 0.0f;  // scaled seconds since start at the latest ping
  bool IsOnSyncMs = false;
  float timer = 2.0f;  // seconds between pings
  float curMs = 0.0f;  // carried for the scripts
  engine::GUIStyle gs;

  // true starts one more ping routine (the first ping goes out at once); false stops them all.
  void SetSyncMsgOpen(bool IsOpen);
  void PINGCallBack();

  // The label colour for a measured ping (before the maxMS cap).
  [[nodiscard]] static engine::Color ColorFor(int pingMs, int redTipMs) noexcept;

 protected:
  void Start() override;
  void OnGUI() override;

 private:
  engine::Routine PingRoutine();
};

}  // namespace Corvane
