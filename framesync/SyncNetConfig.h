#pragma once
// SyncNetConfig: the length of one net frame of the frame-sync room, on the battle hub's object.
// Native code never reads it; the scripts read and write it.
// SyncNetDebugPrintToOnGUI: a marker scene objects of the path may carry; it does nothing.
#include "platform/engine/Component.h"
#include "platform/physfix/PhysFixed.h"

namespace FrameSync {

class SyncNetConfig : public engine::Behaviour {
 public:
  // Seconds; the single-precision 0.066 converted.
  physfix::PhysFixed netFrameUpdateTime = physfix::PhysFixed::FromFloat(0.066f);
};

class SyncNetDebugPrintToOnGUI : public engine::Behaviour {};

}  // namespace FrameSync
