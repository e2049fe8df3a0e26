/*
 * Builds the System table that scripts use for class-library types. DateTime is a native class
 * bound from ScriptDateTime; the other types are written in Lua inside kLibrary and run once as a
 * chunk. The two adjacent raw literals join into a single chunk, so the locals of the first part,
 * System among them, are still in scope in the second. Zero-based indices are turned into Lua's
 * one-based slots inside the functions: Array.IndexOf on {10, 20} answers 1 for 20, although the
 * value sits in slot 2.
 */
#include "framework/bindings/ClassLibraryBinding.h"

#include <optional>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "framework/bindings/ScriptDateTime.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

// The types that are Lua values underneath, written in Lua.
constexpr std::string_view kLibrary = R"lua(
local System = System
local select, type, tostring, rawequal, error = select, type, tostring, rawequal, error

System.Object = {
  Equals = function(a, b) return a == b end,
  ReferenceEquals = function(a, b) return rawequal(a, b) end,
  ToString = function(o) return tostring(o) end,
}

local String = { Empty = "" }
System.String = String
function String.IsNullOrEmpty(s) return s == nil or s == "" end
function String.IsNullOrWhiteSpace(s) return s == nil or s:find("^%s*$") ~= nil end
-- "{0} of {1}": the arguments by index from 0; "{{" and "}}" are braces.
function String.Format(pattern, ...)
  local args = { n = select("#", ...), ... }
  return (pattern:gsub("{{", "\1"):gsub("}}", "\2"):gsub("{(%d+)}", function(i)
    i = tonumber(i)
    if i >= args.n then error("String.Format: no argument {" .. i .. "}", 0) end
    return tostring(args[i + 1])
  end):gsub("\1", "{"):gsub("\2", "}"))
end
function String.Join(separator, items)
  local parts = {}
  for i = 1, #items do parts[i] = tostring(items[i]) end
  return table.concat(parts, separator)
end
-- Split at every occurrence of the separator (plain text, not a pattern); empty parts are kept.
function String.Split(s, separator)
  if separator == nil or separator == "" then error("String.Split: empty separator", 0) end
  local parts, from = {}, 1
  while true do
    local at = s:find(separator, from, true)
    if not at then parts[#parts + 1] = s:sub(from) return parts end
    parts[#parts + 1] = s:sub(from, at - 1)
    from = at + #separator
  end
end
function String.Contains(s, part) return s:find(part, 1, true) ~= nil end
function String.StartsWith(s, part) return s:sub(1, #part) == part end
function String.EndsWith(s, part) return part == "" or s:sub(-#part) == part end
function String.Trim(s) return (s:gsub("^%s+", ""):gsub("%s+$", "")) end

-- The class table of an exposed class by its full name, or nil; the type name of a value.
System.Type = {
  GetType = function(name) return LuaHelper.GetType(name) end,
  NameOf = function(value) return type(value) end,
}

-- Enumerations are tables of names to numbers.
local Enum = {}
System.Enum = Enum
local function SortedNames(enum)
  local names = {}
  for name in pairs(enum) do names[#names + 1] = name end
  table.sort(names, function(a, b) if enum[a] ~= enum[b] then return enum[a] < enum[b] end return a < b end)
  return names
end
Enum.GetNames = SortedNames
function Enum.GetValues(enum)
  local values = {}
  for i, name in ipairs(SortedNames(enum)) do values[i] = enum[name] end
  return values
end
function Enum.GetName(enum, value)
  for _, name in ipairs(SortedNames(enum)) do if enum[name] == value then return name end end
  return nil
end
function Enum.IsDefined(enum, value) return Enum.GetName(enum, value) ~= nil end
function Enum.Parse(enum, name)
  local value = enum[name]
  if type(value) ~= "number" then error("Enum.Parse: no value named " .. tostring(name), 0) end
  return value
end
function Enum.ToInt(value) return value end

-- A delegate is a function; Combine calls both in order (either may be nil).
System.Delegate = {
  Combine = function(a, b)
    if a == nil then return b end
    if b == nil then return a end
    return function(...) a(...) return b(...) end
  end,
}

-- Arrays are Lua array tables; indices start at 0 here.
System.Array = {
  CreateInstance = function(length, value)
    local a = {}
    for i = 1, length do a[i] = value end
    return a
  end,
  Length = function(a) return #a end,
  IndexOf = function(a, value)
    for i = 1, #a do if a[i] == value then return i - 1 end end
    return -1
  end,
  Reverse = function(a)
    local n = #a
    for i = 1, math.floor(n / 2) do a[i], a[n + 1 - i] = a[n + 1 - i], a[i] end
  end,
  Sort = function(a, comparison) table.sort(a, comparison) end,
}
)lua"
                                      R"lua(
local List = {}
List.__index = List
System.List = List
local function Index(list, i)
  if type(i) ~= "number" or i % 1 ~= 0 or i < 0 or i >= list.Count then
    error("index " .. tostring(i) .. " is out of range (Count " .. list.Count .. ")", 3)
  end
  return i + 1
end
function List.New(items)
  local list = setmetatable({ items = {}, Count = 0 }, List)
  if items then for i = 1, #items do list:Add(items[i]) end end
  return list
end
function List:Add(value) self.Count = self.Count + 1 self.items[self.Count] = value end
function List:AddRange(values) for i = 1, #values do self:Add(values[i]) end end
function List:Get(i) return self.items[Index(self, i)] end
function List:Set(i, value) self.items[Index(self, i)] = value end
function List:Insert(i, value)
  if i ~= self.Count then Index(self, i) end
  table.insert(self.items, i + 1, value)
  self.Count = self.Count + 1
end
function List:RemoveAt(i) table.remove(self.items, Index(self, i)) self.Count = self.Count - 1 end
function List:IndexOf(value)
  for i = 1, self.Count do if self.items[i] == value then return i - 1 end end
  return -1
end
function List:Contains(value) return self:IndexOf(value) >= 0 end
function List:Remove(value)
  local i = self:IndexOf(value)
  if i < 0 then return false end
  self:RemoveAt(i)
  return true
end
function List:Clear() self.items, self.Count = {}, 0 end
function List:ToArray()
  local a = {}
  for i = 1, self.Count do a[i] = self.items[i] end
  return a
end
function List:ForEach(fn) for i = 1, self.Count do fn(self.items[i]) end end

local KeyValuePair = {}
KeyValuePair.__index = KeyValuePair
System.KeyValuePair = KeyValuePair
function KeyValuePair.New(key, value) return setmetatable({ Key = key, Value = value }, KeyValuePair) end

-- Keys keep the order they were added in; nil is no key.
local Dictionary = {}
Dictionary.__index = Dictionary
System.Dictionary = Dictionary
function Dictionary.New() return setmetatable({ map = {}, keys = {}, Count = 0 }, Dictionary) end
local function CheckKey(key) if key == nil then error("a dictionary key is nil", 3) end end
function Dictionary:ContainsKey(key) CheckKey(key) return self.map[key] ~= nil end
function Dictionary:Add(key, value)
  CheckKey(key)
  if self.map[key] ~= nil then error("the key " .. tostring(key) .. " is already in the dictionary", 2) end
  self:Set(key, value)
end
function Dictionary:Set(key, value)
  CheckKey(key)
  if self.map[key] == nil then
    self.keys[#self.keys + 1] = key
    self.Count = self.Count + 1
  end
  self.map[key] = { value }
end
-- The value, or an error for a key it does not hold.
function Dictionary:Get(key)
  CheckKey(key)
  local slot = self.map[key]
  if slot == nil then error("the key " .. tostring(key) .. " is not in the dictionary", 2) end
  return slot[1]
end
-- Found (true, value) or (false, nil).
function Dictionary:TryGetValue(key)
  CheckKey(key)
  local slot = self.map[key]
  if slot == nil then return false, nil end
  return true, slot[1]
end
function Dictionary:Remove(key)
  CheckKey(key)
  if self.map[key] == nil then return false end
  self.map[key] = nil
  for i, k in ipairs(self.keys) do if k == key then table.remove(self.keys, i) break end end
  self.Count = self.Count - 1
  return true
end
function Dictionary:Clear() self.map, self.keys, self.Count = {}, {}, 0 end
function Dictionary:Keys()
  local keys = {}
  for i, k in ipairs(self.keys) do keys[i] = k end
  return keys
end
function Dictionary:Values()
  local values = {}
  for i, k in ipairs(self.keys) do values[i] = self.map[k][1] end
  return values
end
-- for pair in dict:Pairs() do ... pair.Key, pair.Value end, in the order the keys were added.
function Dictionary:Pairs()
  local i, keys = 0, self:Keys()
  return function()
    i = i + 1
    local k = keys[i]
    if k ~= nil then return KeyValuePair.New(k, self.map[k][1]) end
  end
end
)lua";

// Now and UtcNow are static properties, so scripts read them without a call and get a new value on
// each read. The __eq entry is needed because Lua otherwise compares two userdata by identity, and
// two objects for the same moment would differ. __lt and __le are enough for the remaining
// comparisons: Lua answers a > b as b < a, a >= b as b <= a, and ~= as the negation of ==. The
// properties have getters only, so a script cannot change a part of a date in place.
void BindDateTime(::lua::LuaState& state) {
  using D = ScriptDateTime;
  ::lua::Class<D>(state, "System.DateTime")
      .Static("New",
              [](int year, int month, int day, std::optional<int> hour, std::optional<int> minute,
                 std::optional<int> second, std::optional<int> millisecond) {
                // Year, month and day are required, while the time parts may be left out from the
                // right and then count as 0. New with a date followed by 14 and 30 means
                // 14:30:00.000, and with the date alone it means midnight.
                return D(year, month, day, hour.value_or(0), minute.value_or(0), second.value_or(0),
                         millisecond.value_or(0));
              })
      .StaticProperty("Now", &D::Now)
      .StaticProperty("UtcNow", &D::UtcNow)
      .Static("FromUnixMilliseconds", &D::FromUnixMilliseconds)
      .Property("Year", &D::Year)
      .Property("Month", &D::Month)
      .Property("Day", &D::Day)
      .Property("Hour", &D::Hour)
      .Property("Minute", &D::Minute)
      .Property("Second", &D::Second)
      .Property("Millisecond", &D::Millisecond)
      .Property("DayOfWeek", &D::DayOfWeek)
      .Property("DayOfYear", &D::DayOfYear)
      .Property("Ticks", &D::Ticks)
      .Property("UnixMilliseconds", &D::UnixMilliseconds)
      .Method("AddMilliseconds", &D::AddMilliseconds)
      .Method("AddSeconds", &D::AddSeconds)
      .Method("AddMinutes", &D::AddMinutes)
      .Method("AddHours", &D::AddHours)
      .Method("AddDays", &D::AddDays)
      .Method("SecondsSince", &D::SecondsSince)
      .Method("ToString",
              [](const D& d, std::optional<std::string> pattern) {
                // Without a pattern this gives the same text as tostring on the value, since both
                // call ToString with no argument.
                return pattern ? d.ToString(*pattern) : d.ToString();
              })
      .Meta("__eq", [](const D& a, const D& b) { return a == b; })
      .Meta("__lt", [](const D& a, const D& b) { return a < b; })
      .Meta("__le", [](const D& a, const D& b) { return a <= b; })
      .Meta("__tostring", [](const D& d) { return d.ToString(); });
}

}  // namespace

// In the Lua part, Dictionary stores each value in a one-slot table, so a key set to nil still
// counts as present: ContainsKey is true, Get returns nil and Count includes it. List keeps Count
// beside its items for a like reason, as the length operator is unreliable once nil is stored.
// Valid List indices run from 0 to Count - 1, and Insert also takes Count itself to append. Enum
// names are sorted by number and then by name because pairs has no fixed order; if two names share
// a number, GetName returns the alphabetically first.
void BindClassLibrary(::lua::LuaState& state) {
  // This has to come first: the chunk begins by reading the global System and then adds fields to
  // it, so the table must exist by then, and registering "System.DateTime" puts a class under that
  // name.
  BindDateTime(state);
  // The leading "=" tells Lua to use the rest as the chunk name as it stands, so error positions
  // read System:12: instead of quoting the source text. The chunk looks up LuaHelper inside
  // Type.GetType, at the time of the call, so LuaHelper may be registered after this point.
  // String.Format counts its arguments with select, so a nil argument prints as "nil", while "{2}"
  // with two arguments raises an error.
  const ::lua::CallResult loaded = state.DoString(kLibrary, "=System");
  // A failure is logged and binding goes on. The chunk fills System step by step, so an error
  // while it runs leaves the types assigned before it in place, whereas a syntax error leaves none
  // of them; DateTime is there in both cases.
  if (!loaded.ok) spdlog::error("the class library's script types did not load: {}", loaded.error);
}

}  // namespace Corvane
