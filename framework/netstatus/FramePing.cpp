/*
 * Links a ping coroutine, the scripts' answer and a GUI label through shared fields: the routine
 * stamps sendTime, PINGCallBack turns it into ms and a colour, and OnGUI draws both. Start sets ms
 * to half of redTipMS, the value shown until an answer arrives.
 */
#include "framework/netstatus/FramePing.h"

#include <string>

#include "framework/util/Util.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace Corvane {

void FramePing::Start() {
  ms = redTipMS / 2;
  gs.normal.hasBackground = false;
  gs.fontSize = 20;
  gs.normal.textColor = kYellow;
}

void FramePing::SetSyncMsgOpen(bool IsOpen) {
  IsOnSyncMs = IsOpen;
  if (IsOpen) {
    StartCoroutine(PingRoutine());
  } else {
    StopAllCoroutines();
  }
}

engine::Routine FramePing::PingRoutine() {
  for (;;) {
    // Stamped before the script call, so the time spent in that call is measured too.
    sendTime = engine::Time::ElapsedTime();
    (void)Util::CallMethod("RoomFrameManager", "SendPingTest");
    co_await engine::WaitForSeconds{timer};
  }
}

// With redTipMs at 200, 99 is green, 100 and 199 are yellow, and 200 is red.
engine::Color FramePing::ColorFor(int pingMs, int redTipMs) noexcept {
  if (pingMs < redTipMs / 2) return kGreen;
  if (pingMs < redTipMs) return kYellow;
  return kRed;
}

void FramePing::PINGCallBack() {
  ms = static_cast<int>((engine::Time::ElapsedTime() - sendTime) * 1000.0f);
  gs.normal.textColor = ColorFor(ms, redTipMS);
  // The cap follows the colour choice: by default 300 ms is coloured red and shown as 256.
  if (ms > maxMS) ms = maxMS;
}

void FramePing::OnGUI() {
  if (!IsOnSyncMs) return;
  const auto width = static_cast<float>(engine::Screen::Width());
  engine::GUILayout::BeginArea({width - 75.0f, 0.0f, width, static_cast<float>(engine::Screen::Height())});
  engine::GUILayout::Label(std::to_string(ms) + "ms", gs, 500.0f);
  engine::GUILayout::EndArea();
}

}  // namespace Corvane
