local function failure(...) return (string.gsub(({pcall(unpack(arg))})[2], "^.-:%d+: ", "")) end
local function keysOf(t)
    local keys = {}
    for key in pairs(t) do table.insert(keys, tostring(key)) end
    return table.concat(keys, " ")
end

-- A single letter hashes to 1 xor (32 + its code), so in four nodes a is at home in 0, d in 1, c in 2, and b in 3.
print(keysOf({a = 1, b = 1, c = 1})) --> a c b
-- e shares the home of a and takes the last free node, from which b then drives it out.
print(keysOf({a = 1, e = 1}), "|", keysOf({a = 1, e = 1, b = 1})) --> a e | a e b
print(keysOf({"x", "y", [true] = 1, [false] = 1})) --> 1 2 false true
local backwards = {}
for index = 8, 1, -1 do backwards[index] = true end
print(keysOf(backwards)) --> 1 2 3 4 5 6 7 8
-- The order also depends on each rebuild: these grow both parts, drop dead keys and move 8 out of the array.
local rebuilt = {}
for index = 1, 8 do rebuilt[index] = 1 rebuilt["key" .. index] = 1 rebuilt[-index * 1.5] = 1 end
for index = 2, 7 do rebuilt[index] = nil rebuilt[-index * 1.5] = nil end
for index = 1, 29 do rebuilt["tmp" .. index] = 1 end
for index = 1, 29 do rebuilt["tmp" .. index] = nil end
print(keysOf(rebuilt)) --> 1 key7 key8 key4 key5 key1 8 -12 key3 key6 -1.5 key2

local zero, t = 0, {}
t[-zero], t[1.5], t[4294967297], t[1] = "zero", "fraction", "large", "one"
print(t[0], t[1.5], t[4294967297], t[1], t[nil], t[zero / zero], t["1"]) --> zero fraction large one nil nil nil
print(failure(rawset, t, nil, 1), failure(function() t[zero / zero] = 1 end)) --> table index is nil table index is NaN
print(failure(next, t, "stranger")) --> invalid key for `next'

-- Keys of every kind come and go, and a plain list of what should be there is the judge.
local keys, present, subject, seed, faults = {}, {}, {}, 7, 0
for index = 1, 40 do keys[index], keys[index + 40], keys[index + 80] = index, "k" .. index, index > 20 and {} or -index / 2 end
for round = 1, 1500 do
    seed = tonumber(string.format("%u", seed * 69069 + 1))
    local slot = tonumber(string.format("%d", seed / 4294967296 * 120)) + 1
    present[slot] = not present[slot] and round
    subject[keys[slot]] = present[slot] or nil
end
for slot, key in ipairs(keys) do
    if subject[key] ~= (present[slot] or nil) then faults = faults + 1 end
    subject[key] = nil
end
print(faults, next(subject)) --> 0 nil

local list = {}
table.insert(list, "a")
list[2] = "unseen"
print(table.getn(list), list.n, table.getn({1, 2, nil, 4}), table.getn({1, n = 5})) --> 1 nil 2 5
table.insert(list, 1, "b")
table.insert(list, 5, "far")
print(table.getn(list), unpack(list)) --> 5 b a nil nil far
print(table.remove(list, 1), table.remove(list), table.getn(list), list[1], table.remove({})) --> b far 3 a
local counted = {n = 0}
table.insert(counted, "x")
table.setn(list, 1)
print(counted.n, table.getn(list)) --> 1 1
-- A field `n` that holds no size is left alone, and the size is kept aside.
local misnamed = {n = "many"}
table.insert(misnamed, 7)
table.insert(misnamed, 8)
print(table.getn(misnamed), misnamed.n, misnamed[2]) --> 2 many 8
local low = {1, 2, 3}
table.insert(low, -2147483649, "low")
print(table.getn(low), low[-2147483648], low[1], low[2], low[4]) --> 4 low nil 1 3
local shifted = {1, 2, 3}
print(table.remove(shifted, -2147483649), table.getn(shifted), shifted[0], shifted[2], shifted[3]) --> nil 2 1 3 nil
local long = {"a", "b"}
table.setn(long, 2147483646)
table.insert(long, 1, "z")
print(long[1], long[2], long[3], table.remove(long, 1), long[1], long[2], long[3]) --> z a b z a b nil
print(table.concat({1, "b", 3.5}, "-"), table.concat({1, 2, 3}, "", 2), table.concat({1, 2, 3}, ",", 3, 2) == "") --> 1-b-3.5 23 true
print(table.foreach({5, 6}, function(k, v) return v == 6 and k or nil end), table.foreachi({5, 6}, function(_, v) return v end)) --> 2 5

local numbers = {}
for index = 1, 200 do numbers[index] = tonumber(string.format("%u", index * 2654435761)) end
table.sort(numbers)
local ordered = true
for index = 2, 200 do ordered = ordered and numbers[index - 1] < numbers[index] end
local words = {"pear", "Apple", "fig", "apple"}
table.sort(words, function(a, b) return a > b end)
print(ordered, unpack(words)) --> true pear fig apple Apple
local ties = {"a", "b", "c", "d", "e"}
table.sort(ties, function() return false end)
print(table.concat(ties)) --> adcbe
print(failure(table.sort, {1, 2, 3, 4}, function() return true end)) --> invalid order function for sorting
