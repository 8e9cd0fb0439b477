local function counter()
    local count = 0
    return function() count = count + 1 return count end, function() return count end
end
local step, peek = counter()
local other = counter()
step() step() other()
print(peek(), other()) --> 2 2

-- A body's local is new in each round; the control variable is one for the whole loop.
local fresh, shared = {}, {}
for i = 1, 3 do
    local copy = i
    fresh[i] = function() return copy end
    shared[i] = function() return i end
end
print(fresh[1](), fresh[3](), shared[1](), shared[3]()) --> 1 3 3 3

local function outer(x)
    return function() return function(y) x = x + y return x end end
end
local middle = outer(10)
print(middle()(1), middle()(2)) --> 11 13

-- An open upvalue follows its stack when that moves, and an error closes it.
local function deep(n, visit) if n == 0 then visit() else deep(n - 1, visit) end end
local moved = "before"
deep(300, function() moved = "after" end)
print(moved) --> after
local survivor
pcall(function() local kept = "kept" survivor = function() return kept end error("out") end)
deep(5, function() end)
print(survivor()) --> kept

local function countdown(n) if n == 0 then return "landed" end return countdown(n - 1) end
print(countdown(5000)) --> landed

local function describe(first, ...) return first, arg.n, unpack(arg) end
print(describe()) --> nil 0
print(describe(1, nil, 3, nil)) --> 1 3 nil 3 nil
local function three() return 1, 2, 3 end
print(three(), three()) --> 1 1 2 3
print((three())) --> 1
print(table.getn({three(), three()}), table.getn({three(), nil})) --> 4 1
local a, b, c, d = 0, three()
print(a, b, c, d) --> 0 1 2 3
a, b, c = three(), 10
print(a, b, c) --> 1 10 nil
a, b = 5, 6, three()
a, b = b, a
print(a, b) --> 6 5
local i, list = 1, {}
list[i], i = "first", 2
print(list[1], list[2], i) --> first nil 2

local account = {inner = {balance = 1}}
function account.inner:deposit(amount) self.balance = self.balance + amount return self end
print(account.inner:deposit(2):deposit(3).balance) --> 6

local sandboxed = function() return x, function() return x end end
setfenv(sandboxed, {x = "boxed"})
local direct, inherited = sandboxed()
print(direct, inherited(), getfenv(0) == _G, getfenv(print) == _G) --> boxed boxed true true
setfenv(sandboxed, {__fenv = "hidden"})
print(getfenv(sandboxed), (pcall(setfenv, sandboxed, {}))) --> hidden false
