local function failure(action) return (string.gsub(({pcall(action)})[2], "^.-:%d+: ", "")) end

local Vector = {}
Vector.__index = Vector
local function vector(x) return setmetatable({x = x}, Vector) end
function Vector:twice() return self.x * 2 end
function Vector.__add(a, b) return vector((a and a.x or 0) + (type(b) == "table" and b.x or b)) end
function Vector.__unm(a, second) return second == nil and vector(-a.x) end
function Vector.__concat(a, b) return "<" .. a.x .. ">" .. b end
function Vector.__eq(a, b) return a.x == b.x and "yes" end
function Vector.__lt(a, b) return a.x < b.x end
function Vector.__call(self, a, b) return self.x, a, b end
function Vector.__tostring(self) return "v" .. self.x end
local one, two = vector(1), vector(2)
print(one + two, one + 5, nil + two, -two, two:twice(), one .. "a" .. 1, one(8, 9)) --> v3 v6 v2 v-2 4 <1>a1 1 8 9
print(one == vector(1), one ~= two, rawequal(one, vector(1)), one < two, one >= two, one <= one) --> true true false true false true
print(one == setmetatable({x = 1}, {__eq = function() return true end})) --> false

-- A value whose metatable is that of its type ends the search for a handler.
print(failure(function() return 1 + one end)) --> attempt to perform arithmetic on a table value
print(failure(function() return "a" .. one end)) --> attempt to concatenate a table value
print(failure(function() return true < false end)) --> attempt to call a table value
local five, text = 5, "abc"
print(five.x, print.x, text:upper(), getmetatable(text) == string, getmetatable(nil), next(getmetatable(true))) --> nil nil ABC true nil nil
five.unit, text.tag = "m", 1
print((6).unit, (true).unit, string.tag) --> m nil 1

local log = {}
local backing = {}
local watched = setmetatable({present = 1}, {
    __index = function(_, key) return key .. "?" end,
    __newindex = setmetatable(backing, {__newindex = function(_, key, value) log[key] = value end})})
watched.present, watched.absent, watched[1] = 2, 3, 4
watched.absent = 5
print(watched.present, watched.absent, watched[1], log.absent, log[1], next(backing)) --> 2 absent? 1? 5 4 nil

local chain = {root = "found"}
for _ = 1, 50 do chain = setmetatable({}, {__index = chain}) end
print(chain.root, chain.other) --> found nil
local loop = {}
setmetatable(loop, {__index = loop, __newindex = loop})
print(failure(function() return loop.x end), failure(function() loop.x = 1 end)) --> loop in gettable loop in settable

-- A handler is seen even after it was once found to be missing.
local late = {}
local user = setmetatable({}, late)
for _ = 1, 2 do
    local before = user.x
    late.__index = {x = "seen"}
    print(before, user.x)
    late.__index = nil
end
--> nil seen
--> nil seen
local own = {}
setmetatable(own, own)
own.__newindex = log
own.redirected = true
print(rawget(own, "redirected"), log.redirected) --> nil true

local sealed = setmetatable({}, {__metatable = "sealed"})
print(getmetatable(sealed), failure(function() setmetatable(sealed, {}) end)) --> sealed cannot change a protected metatable
setmetatable(_G, {__index = function(_, name) return "no " .. name end})
print(undefined) --> no undefined
