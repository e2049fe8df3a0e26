/*
 * Plays a small match room in Lua and steps heroes through it, so that tests can read what a
 * hero's machine asks to send, one text per net frame. The constructor loads the room script, Make
 * builds a hero and publishes its machine as a Lua global, Plan loads the table of starts, and
 * Drive calls OnNetFrame and then steps the engine. Heroes must be made before a plan names them,
 * because the plan table takes the value of the global when it is loaded.
 */
#include "framesync/testing/NetFrameRoom.h"

#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"

namespace FrameSync::testing_support {
namespace {

// The room: the current net frame, a net frame of 0.066 s, no reconnection, the calls the states make
// to the scripts (in `calls`, "function:argument:...", native objects as "obj"), and the plan of
// state starts.
constexpr const char* kRoomScript = R"(
calls = {}
local function record(name)
  return function(...)
    local parts = { name }
    for i = 1, select("#", ...) do
      local v = select(i, ...)
      parts[#parts + 1] = type(v) == "userdata" and "obj" or tostring(v)
    end
    table.insert(calls, table.concat(parts, ":"))
  end
end
RoomFrameManager = { frame = 0, plan = {} }
function RoomFrameManager.GetCurNetFrame() return FixedNumber.New(RoomFrameManager.frame) end
function RoomFrameManager.GetCurNetFrameFrequency() return "0.066" end
RoomFrameManager.SendPlayerInstruction = record("SendPlayerInstruction")
function RoomFrameManager.OnNetFrame(n)
  RoomFrameManager.frame = n
  for _, start in ipairs(RoomFrameManager.plan[n] or {}) do
    start[1]:SetStartStateNetFrame(start[2], n)
    start[1]:ChangeState(start[2])
  end
end
DataManager = { SetGameTipEffect = record("SetGameTipEffect") }
function DataManager.IsReconnection() return false end
PVPRoleManager = { AddTackleSuccess = record("AddTackleSuccess"), ClearTackleSuccess = record("ClearTackleSuccess"),
  PlayTimeline = record("PlayTimeline"), CheckShootStateBaiBuChuanYang = record("CheckShootStateBaiBuChuanYang") }
UIFightPanel = { DisbledAllOp = record("DisbledAllOp"), StartAllOp = record("StartAllOp") }
)";

}  // namespace

bool RecordingFSM::ChangeStateSyncNet(std::span<const ::lua::LuaValue> val) {
  if (!sent.empty()) sent += ' ';
  for (std::size_t i = 0; i < val.size(); ++i) {
    if (i > 0) sent += ':';
    sent += val[i].Is<::lua::NativeObject>() ? "v" : val[i].ToText();
  }
  // The request is only written down: it starts no state itself, and the caller is told false.
  return false;
}

NetFrameRoom::NetFrameRoom() { EXPECT_EQ(Run(kRoomScript), ""); }

template <class Ctrl>
RecordingFSM& NetFrameRoom::Make(const std::string& name, int heroId) {
  engine::GameObject* hero = Hero(name);
  auto* ctrl = hero->AddComponent<Ctrl>();
  ctrl->m_SelectRoleId = heroId;
  if constexpr (std::is_same_v<Ctrl, LeadCtrl>) hub.local = ctrl;
  hero->SetActive(true);
  engine.Step(0.02f);  // first frame
  // Comes after the first frame, by which time m_anim is set.
  ctrl->m_anim->SetRuntimeAnimatorController(
      Controller({{"Fall01", 0.5f}, {"Fall02", 0.3f}, {"QiangQiu", 0.3f}, {"ChanQiuStalled", 1.2f}, {"QingZhu", 1.0f},
                  {"Shoot", 1.0f}, {"SlowShoot", 1.0f}, {"NoRunSlowShoot2", 1.0f}, {"ShootStrength", 1.0f},
                  {"BaiBuChuanYangShootStrength", 1.0f}, {"InterceptionUp", 1.0f}},
                 {"ChanQiuMultiplier", "InterceptionMultiplier"}));
  auto fsm = std::make_shared<RecordingFSM>(ctrl);
  ctrl->m_fsm = fsm;
  machines.push_back(fsm);
  Corvane::LuaManager::lua->Globals().Set(name.c_str(), static_cast<SyncRoleFSMMgr*>(fsm.get()));
  return *fsm;
}
// The template's body lives in this source file, so a controller type used by tests elsewhere must
// be instantiated here or those tests fail to link.
template RecordingFSM& NetFrameRoom::Make<LeadCtrl>(const std::string&, int);
template RecordingFSM& NetFrameRoom::Make<SyncCtrl>(const std::string&, int);

std::vector<std::string> NetFrameRoom::Drive(int from, int to, RecordingFSM& fsm) {
  std::vector<std::string> trace;
  for (int n = from; n <= to; ++n) {
    // Clears all machines, not just `fsm`, so after Drive the others hold the text of the last
    // frame alone.
    for (const auto& m : machines) m->sent.clear();
    EXPECT_EQ(Run("RoomFrameManager.OnNetFrame(" + std::to_string(n) + ")"), "") << n;
    // Engine time moves 0.02 s per net frame while the script reports 0.066 s, so clips run slower
    // than the net frame count suggests.
    engine.Step(0.02f);
    trace.push_back(fsm.sent);
  }
  return trace;
}

// A failing ASSERT_EQ leaves this helper, not the test that called it.
void NetFrameRoom::Plan(const std::string& lua) { ASSERT_EQ(Run(lua), ""); }

}  // namespace FrameSync::testing_support
