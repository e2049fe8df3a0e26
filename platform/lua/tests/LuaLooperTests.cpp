/*
 * Feeds a LuaLooper chosen times by hand and checks what the Lua side sees. A script first
 * registers listeners or starts a coroutine on the fixture's state, then a looper built on that
 * state is stepped through its update calls. Where a step's return value is checked, it is the
 * number of listeners that failed. Effects are read back through Lua globals, because the scripts
 * log into tables.
 */
#include "platform/lua/LuaLooper.h"

#include <gtest/gtest.h>

#include "platform/lua/Stack.h"

namespace {

struct LooperFixture : ::testing::Test {
  LooperFixture() { EXPECT_TRUE(state.Start().ok); }
  std::string Eval(const char* expression) {
    return state.DoString(std::string("return ") + expression).values.at(0).ToText();
  }
  lua::LuaState state;
};

TEST_F(LooperFixture, BeatsReachListenersWithTheirTimes) {
  ASSERT_TRUE(state.DoString(R"(
    log = {}
    local obj = { tag = 'o' }
    function obj.OnUpdate(self, dt, udt) log[#log + 1] = self.tag .. dt .. '/' .. udt end
    UpdateBeat:Add(obj.OnUpdate, obj)
    LateUpdateBeat:Add(function() log[#log + 1] = 'late' end)
    FixedUpdateBeat:Add(function(step) log[#log + 1] = 'fixed' .. step end)
  )").ok);
  lua::LuaLooper looper(state);
  EXPECT_EQ(looper.Update(0.5f, 0.25f), 0);
  EXPECT_EQ(looper.FixedUpdate(0.125f), 0);
  EXPECT_EQ(looper.LateUpdate(), 0);
  // The log follows the order of the looper calls, not of registration, which put the late
  // listener before the fixed one.
  EXPECT_EQ(Eval("table.concat(log, ' ')"), "o0.5/0.25 fixed0.125 late");
}

TEST_F(LooperFixture, ListenerErrorsAreCountedAndOthersStillRun) {
  ASSERT_TRUE(state.DoString(R"(
    runs = 0
    UpdateBeat:Add(function() error('bad listener') end)
    UpdateBeat:Add(function() runs = runs + 1 end)
  )").ok);
  lua::LuaLooper looper(state);
  EXPECT_EQ(looper.Update(0.1f, 0.1f), 1);
  // The failing listener stays registered, so the second update counts it again.
  EXPECT_EQ(looper.Update(0.1f, 0.1f), 1);
  EXPECT_EQ(Eval("runs"), "2");
}

TEST_F(LooperFixture, ChangesDuringAFireTakeEffectNextFire) {
  ASSERT_TRUE(state.DoString(R"(
    log = {}
    local function B() log[#log + 1] = 'B' end
    local function A() log[#log + 1] = 'A' UpdateBeat:Remove(A) UpdateBeat:Add(B) end
    UpdateBeat:Add(A)
  )").ok);
  lua::LuaLooper looper(state);
  looper.Update(0.1f, 0.1f);
  looper.Update(0.1f, 0.1f);
  // If B had joined the running fire the log would be ABB, and if A had not been removed it would
  // be AAB.
  EXPECT_EQ(Eval("table.concat(log)"), "AB");
}

TEST_F(LooperFixture, RoutinesWaitForFramesSecondsAndFixedSteps) {
  ASSERT_TRUE(state.DoString(R"(
    log = {}
    StartCoroutine(function(tag)
      log[#log + 1] = tag
      WaitForFrames(2)  log[#log + 1] = 'frames'
      WaitForSeconds(0.25) log[#log + 1] = 'seconds'
      WaitForFixedUpdate() log[#log + 1] = 'fixed'
      error('routine failed')
    end, 'start')
  )").ok);
  lua::LuaLooper looper(state);
  looper.Update(0.1f, 0.1f);
  EXPECT_EQ(Eval("table.concat(log, ',')"), "start");
  looper.Update(0.1f, 0.1f);
  EXPECT_EQ(Eval("table.concat(log, ',')"), "start,frames");
  // The wait of 0.25 began during the previous update. Had that update's 0.1 counted, 0.1 + 0.2
  // would already have ended it here; instead it ends after 0.2 + 0.1.
  looper.Update(0.2f, 0.2f);
  EXPECT_EQ(Eval("table.concat(log, ',')"), "start,frames") << "the wait starts counting the frame after";
  looper.Update(0.1f, 0.1f);
  EXPECT_EQ(Eval("table.concat(log, ',')"), "start,frames,seconds");
  EXPECT_EQ(looper.FixedUpdate(0.02f), 1) << "the routine's error is reported by the beat";
  EXPECT_EQ(Eval("table.concat(log, ',')"), "start,frames,seconds,fixed");
  EXPECT_EQ(looper.FixedUpdate(0.02f), 0) << "a failed routine is gone";
  EXPECT_FALSE(state.DoString("WaitForFrames(1)").ok) << "waits outside a routine fail";
}

}  // namespace
