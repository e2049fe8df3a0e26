#pragma once
// The fight panel as the match scene's template lays it out: an overlay canvas with the move pad
// (bottom left), the shoot pad with its knob and cancel area (bottom right), the run, give-me-ball,
// track-ball, trip-ball, save-ball and control-ball buttons (each with an icon and a label, which
// the panel fades), the FightCtrl that owns them, its simulation listener and the LocalInput that
// polls them. The trip-ball button starts hidden (the simulation swaps it with the track button).
// The layout is in screen pixels from the bottom-left corner, so pointer scripts can aim at it.
// Needs a current engine; makes an EventSystem when there is none. Main thread only.
#include "match/controls/FightCtrl.h"
#include "platform/engine/Vector2.h"

namespace Match {

struct FightPanelLayout {
  engine::Vector2 movePad{300, 300};   // centre
  float movePadSize = 300;             // square; drags reach half of it
  float moveKnobTravel = 150;
  engine::Vector2 shootPad{1620, 300};  // centre
  float shootPadSize = 300;
  float shootKnobTravel = 320;
  engine::Vector2 cancelOffset{-200, 180};  // the cancel image from the shoot pad's centre, up and left
  float cancelSize = 60;                 // release radius around it (the UI is 1:1 with the screen)
  float minShootBallScale = 0.2f;
  float buttonSize = 140;
  engine::Vector2 runButton{1300, 180};
  engine::Vector2 giveMeBallButton{1300, 420};
  engine::Vector2 trackBallButton{1450, 620};  // the trip-ball button shares the place
  engine::Vector2 saveBallButton{1850, 800};
  engine::Vector2 controlBallButton{1850, 620};
};

// The panel's root object is "FightPanel"; its canvas is the root "FightPanelCanvas".
FightCtrl* BuildFightPanel(const FightPanelLayout& layout = {});

}  // namespace Match
