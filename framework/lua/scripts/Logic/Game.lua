-- Entry module of the fixture scripts: the boot calls Game.OnInitOK once both logic files ran.
Game = Game or {}

Game.started = false
Game.frames = 0

local function CountFrame()
  Game.frames = Game.frames + 1
end

function Game.OnInitOK()
  Game.started = true
  UpdateBeat:Add(CountFrame)
  Corvane.Util.Log("scripts started: " .. tostring(Network ~= nil))
end

-- Two results, for callers that read them back.
function Game.Status()
  return Game.started, Game.frames
end
