local co = coroutine.create(function(a, b)
    local c, d = coroutine.yield(a + b)
    local function nested() return coroutine.yield(c, d) end
    return nested(), "done"
end)
print(coroutine.status(co), coroutine.resume(co, 1, 2)) --> suspended true 3
print(coroutine.resume(co, "c")) --> true c nil
print(coroutine.resume(co, "last", "dropped")) --> true last done
print(coroutine.status(co), coroutine.resume(co, 1)) --> dead false cannot resume dead coroutine
print(coroutine.status(co)) --> dead

local function permute(list, n)
    if n == 0 then return coroutine.yield(table.concat(list)) end
    for i = 1, n do
        list[n], list[i] = list[i], list[n]
        permute(list, n - 1)
        list[n], list[i] = list[i], list[n]
    end
end
local seen = {}
for order in coroutine.wrap(function() permute({"a", "b", "c"}, 3) end) do table.insert(seen, order) end
print(unpack(seen)) --> bca cba cab acb bac abc

local parent
parent = coroutine.create(function()
    print(coroutine.status(parent), coroutine.resume(parent)) --> running false cannot resume non-suspended coroutine
    coroutine.wrap(function()
        print(coroutine.status(parent), coroutine.resume(parent)) --> suspended false cannot resume non-suspended coroutine
    end)()
    return "unharmed"
end)
print(coroutine.resume(parent)) --> true unharmed

local failing = coroutine.create(function() coroutine.yield() error({code = 7}) end)
coroutine.resume(failing)
local ok, problem = coroutine.resume(failing)
print(ok, problem.code, coroutine.status(failing)) --> false 7 dead
print(pcall(coroutine.wrap(function() error("inside", 0) end))) --> false inside

print(coroutine.wrap(function() return pcall(coroutine.yield) end)()) --> false attempt to yield across metamethod/C-call boundary
print(pcall(coroutine.yield)) --> false attempt to yield across metamethod/C-call boundary

-- A closure outlives the coroutine whose local it captured.
local read = coroutine.wrap(function()
    local secret = {"kept"}
    coroutine.yield(function() return secret[1] end)
end)()
collectgarbage()
print(read()) --> kept

local function endless() return assert(coroutine.resume(coroutine.create(endless))) end
print(string.sub(({pcall(endless)})[2], -16)) --> C stack overflow
