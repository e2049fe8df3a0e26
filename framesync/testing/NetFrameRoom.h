#pragma once
// Heroes whose machines the room's net frames drive as the scripts drive them: each net frame the
// room script's OnNetFrame(n) may start states (storing their start frame), then one physics step
// runs every hero's controller, which steps its machine. The machines record the instructions their
// states send.
#include <memory>
#include <string>
#include <vector>

#include "framesync/roles/SyncRoleFSMMgr.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framesync/testing/TestMatchHub.h"

namespace FrameSync::testing_support {

// A machine that keeps the instructions of the current step as text: the code, then ":" and each
// value (bools as true/false, a look direction as "v").
class RecordingFSM final : public SyncRoleFSMMgr {
 public:
  using SyncRoleFSMMgr::SyncRoleFSMMgr;
  bool ChangeStateSyncNet(std::span<const ::lua::LuaValue> val) override;
  std::string sent;
};

class NetFrameRoom : public FrameSyncFixture {
 protected:
  NetFrameRoom();

  // A hero with controller Ctrl (LeadCtrl: the local hero, also the hub's) and a recording machine,
  // known to the scripts under `name`; its animator holds a clip per action state (1 s each but
  // "Fall01" 0.5 s, "Fall02" and "QiangQiu" 0.3 s, "ChanQiuStalled" 1.2 s).
  template <class Ctrl>
  RecordingFSM& Make(const std::string& name, int heroId = 1);
  // The calls the states made to the scripts, joined by spaces.
  [[nodiscard]] static std::string Calls() { return Run("return table.concat(calls, ' ')"); }
  // Net frames from..to; per frame the instructions of `fsm` ("" when none), joined by spaces.
  std::vector<std::string> Drive(int from, int to, RecordingFSM& fsm);
  // A plan as Lua: plan[n] = { {machine, RoleState.X}, ... }.
  static void Plan(const std::string& lua);

  TestMatchHub hub;
  std::vector<std::shared_ptr<RecordingFSM>> machines;
};

}  // namespace FrameSync::testing_support
