local function count(t)
    local entries = 0
    for _ in pairs(t) do entries = entries + 1 end
    return entries
end

local held = {}
local function weak(mode)
    return setmetatable({{}, held, "te" .. "xt", [{}] = 1, [held] = {}, ["na" .. "me"] = held}, {__mode = mode})
end
local keys, values, both = weak("k"), weak("v"), weak("kv")
collectgarbage()
print(count(keys), count(values), count(both), values[1], values[3], both.name == held) --> 5 4 3 nil text true

-- Finalisers run once, the newest first. A dying proxy is gone as a weak value but still there as a weak key.
local order, names, byName, revived = {}, setmetatable({}, {__mode = "k"}), setmetatable({}, {__mode = "v"})
local model = newproxy(true)
getmetatable(model).__gc = function(proxy)
    local name = names[proxy]
    if name then table.insert(order, name .. (byName[name] and "!" or "")) end
    revived = proxy
end
local function makeProxies()
    local all = {}
    for _, name in ipairs({"a", "b", "c"}) do
        all[name] = newproxy(model)
        names[all[name]], byName[name] = name, all[name]
    end
end
makeProxies()
collectgarbage()
print(table.concat(order), names[revived]) --> cba a
revived = nil
collectgarbage()
print(table.concat(order), count(names)) --> cba 0

-- A walk may clear the keys that it has seen, whatever is collected meanwhile.
local walked, steps = {}, 0
for index = 1, 20 do walked[{}], walked["key" .. index] = true, true end
for key in pairs(walked) do
    walked[key] = nil
    collectgarbage()
    steps = steps + 1
end
print(steps, next(walked)) --> 40 nil

-- A text is one string while the pool grows, sweeps and shrinks: one made anew is the string that was kept.
do
    local kept, same = {}, 0
    for index = 1, 300 do kept[index] = "kept" .. index end
    for round = 1, 4 do
        for index = 1, 1000 do local _ = "gone" .. round .. "." .. index end
        collectgarbage()
        for index = 1, 300 do
            if "kept" .. index == kept[index] then same = same + 1 end
        end
    end
    kept = nil
    collectgarbage()
    local lookups = {}
    for index = 1, 500 do lookups["k" .. index] = index end
    local hits = 0
    for index = 1, 500 do
        if lookups["k" .. index] == index then hits = hits + 1 end
    end
    print(same, hits) --> 1200 500
end

local before = gcinfo()
for index = 1, 2000 do
    local garbage = {string.rep("x", 1000) .. index, function() return index end}
end
local inUse, threshold = gcinfo()
collectgarbage()
print(inUse < before + 500, threshold < before + 1000, gcinfo() < before + 10) --> true true true
collectgarbage(-1)
print(({gcinfo()})[2]) --> 4194303

-- Marking does not recurse, however long the chain.
local chain
for _ = 1, 100000 do chain = {chain} end
collectgarbage()
print(type(chain[1][1])) --> table

