#pragma once
// The binding layer's own script, run by LuaState::Start:
// - the beats UpdateBeat, LateUpdateBeat, FixedUpdateBeat: beat:Add(fn [, self]), beat:Remove(fn [, self]),
//   beat:Count(); LuaLooper fires them. A listener added or removed while a beat fires takes effect
//   from the next fire. Each listener runs protected; Fire returns the error texts (with tracebacks).
// - step routines: StartCoroutine(fn, ...) runs fn as a coroutine; inside it WaitForSeconds(s) (frame
//   time), WaitForFrames(n) and WaitForFixedUpdate() yield until the pump has advanced that far;
//   StopCoroutine(co) ends one. A routine's error ends it and is reported by the beat that resumed it.
#include <string_view>

namespace lua {

inline constexpr std::string_view kBaseScript = R"lua(
local traceback = debug.traceback

local function Collect(errors, err)
  errors = errors or {}
  errors[#errors + 1] = err
  return errors
end
local Beat = {}
Beat.__index = Beat

-- Fire is a field of its own so that the pump reads it without metatables.
local function NewBeat(name)
  return setmetatable({ name = name, listeners = {}, Fire = Beat.Fire }, Beat)
end

function Beat:Add(fn, obj)
  assert(type(fn) == "function", self.name .. ":Add expects a function")
  for _, l in ipairs(self.listeners) do
    if l.fn == fn and l.obj == obj and not l.removed then return end
  end
  local copy = {}
  for i, l in ipairs(self.listeners) do copy[i] = l end
  copy[#copy + 1] = { fn = fn, obj = obj }
  self.listeners = copy
end

function Beat:Remove(fn, obj)
  local copy = {}
  for _, l in ipairs(self.listeners) do
    if l.fn == fn and l.obj == obj then l.removed = true else copy[#copy + 1] = l end
  end
  self.listeners = copy
end

function Beat:Count() return #self.listeners end

-- Listeners are iterated over the list as it was when the fire began (Add and Remove copy it).
function Beat:Fire(...)
  local errors
  for _, l in ipairs(self.listeners) do
    if not l.removed then
      local ok, err
      if l.obj ~= nil then
        ok, err = xpcall(l.fn, traceback, l.obj, ...)
      else
        ok, err = xpcall(l.fn, traceback, ...)
      end
      if not ok then errors = Collect(errors, err) end
    end
  end
  if errors then return unpack(errors) end
end

UpdateBeat = NewBeat("UpdateBeat")
LateUpdateBeat = NewBeat("LateUpdateBeat")
FixedUpdateBeat = NewBeat("FixedUpdateBeat")

-- Step routines, resumed in the order they were started.
local routines = {}  -- list of { co = , wait = { kind = "seconds" | "frames" | "fixed", left = n } | nil }
local byCo = setmetatable({}, { __mode = "k" })

local function Resume(r, ...)
  local ok, wait = coroutine.resume(r.co, ...)
  if not ok then
    r.done = true
    error(traceback(r.co, wait), 0)
  end
  if coroutine.status(r.co) == "dead" then r.done = true else r.wait = wait end
end

-- amounts: kind -> how far this step advances it. Waits are counted down before any routine
-- resumes, so a wait begun during this step starts counting at the next one.
local function Advance(amounts)
  local ready = {}
  for _, r in ipairs(routines) do
    local amount = not r.done and r.wait and amounts[r.wait.kind]
    if amount then
      r.wait.left = r.wait.left - amount
      if r.wait.left <= 0 then ready[#ready + 1] = r end
    end
  end
  local errors
  for _, r in ipairs(ready) do
    if not r.done then
      r.wait = nil
      local ok, err = pcall(Resume, r)
      if not ok then errors = Collect(errors, err) end
    end
  end
  local live = {}
  for _, r in ipairs(routines) do
    if not r.done then live[#live + 1] = r end
  end
  routines = live
  if errors then error(table.concat(errors, "\n"), 0) end
end

function StartCoroutine(fn, ...)
  local r = { co = coroutine.create(fn) }
  byCo[r.co] = r
  routines[#routines + 1] = r
  Resume(r, ...)
  return r.co
end

function StopCoroutine(co)
  local r = byCo[co]
  if r then r.done = true end
end

local function Wait(kind, left)
  local co = coroutine.running()
  assert(co ~= nil and byCo[co] ~= nil, "waits are only allowed inside StartCoroutine")
  return coroutine.yield({ kind = kind, left = left })
end

function WaitForSeconds(seconds) return Wait("seconds", seconds) end
function WaitForFrames(frames) return Wait("frames", frames or 1) end
function WaitForFixedUpdate() return Wait("fixed", 1) end

UpdateBeat:Add(function(deltaTime) Advance({ frames = 1, seconds = deltaTime }) end)
FixedUpdateBeat:Add(function() Advance({ fixed = 1 }) end)
)lua";

}  // namespace lua
