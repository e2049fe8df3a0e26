#pragma once
// For tests of lookups that remember answers outside a frame: the two ways a session puts older
// state back into a frame object, a rollback to a copy and a restore of snapshot bytes.
#include <cstddef>
#include <vector>

#include "platform/simfw/frame/Frame.h"

namespace Sim::Testing {

class FrameRewinds {
 public:
  explicit FrameRewinds(simfw::Frame& frame)
      : frame_(frame),
        older_(frame.Layout(), frame.Registry()),
        bytes_(frame.ArenaBytes(), frame.ArenaBytes() + frame.ArenaSize()) {
    older_.CopyFrom(frame);
  }

  // Takes a copy of the frame, or rolls the frame back to the last copy.
  void CopyOrRollBack(bool copy) {
    if (copy) {
      older_.CopyFrom(frame_);
    } else {
      frame_.CopyFrom(older_);
    }
  }
  // Takes a snapshot of the frame's bytes, or restores the last snapshot over the frame.
  void SnapshotOrRestore(bool snapshot) {
    if (snapshot) {
      bytes_.assign(frame_.ArenaBytes(), frame_.ArenaBytes() + frame_.ArenaSize());
    } else {
      frame_.AssignArena(bytes_.data(), true);
    }
  }

 private:
  simfw::Frame& frame_;
  simfw::Frame older_;
  std::vector<std::byte> bytes_;
};

}  // namespace Sim::Testing
