local function results(functions)
    local values = {}
    for index, get in ipairs(functions) do values[index] = get() end
    return table.concat(values, ",")
end

-- In all four loops, `continue` closes what the round has captured and goes on with the loop's test.
local kept, i = {}, 0
while i < 4 do
    i = i + 1
    local mine = i
    table.insert(kept, function() return mine end)
    if i == 2 or i == 4 then continue end
    mine = mine * 10
end
print(results(kept)) --> 10,2,30,4

kept, i = {}, 0
repeat
    i = i + 1
    local mine = i
    table.insert(kept, function() return mine end)
    do if i > 1 then continue end end
    mine = -1
until i == 3
print(results(kept)) --> -1,2,3

kept = {}
for n = 6, 1, -2 do
    local mine = n
    table.insert(kept, function() return mine end)
    continue
    mine = "never"
end
print(results(kept)) --> 6,4,2

kept = {}
for _, word in ipairs({"a", "b", "c"}) do
    local mine = word
    for inner = 1, 3 do
        if inner ~= 2 then continue end
        mine = mine .. inner
    end
    table.insert(kept, function() return mine end)
    if word == "a" then continue elseif word == "b" then break end
end
print(results(kept)) --> a2,b2

local function rounds(from, to, step)
    local count = 0
    for _ = from, to, step do
        count = count + 1
        if count == 50 then break end
    end
    return count
end
print(rounds(1, "3", "1"), rounds(1, 3, 0), rounds(3, 1, 0), rounds(0, 1, 0.25), rounds(1, 0 / 0, 1)) --> 3 0 50 5 0
local visited = ""
for n = 1, 10 do visited = visited .. n; n = n * 2 end
print(visited) --> 137

local sum = 0
for key, value, absent in {5, 6, x = 7} do sum = sum + value + (absent or 0) end
for n, square in function(limit, n) if n < limit then return n + 1, (n + 1) * (n + 1) end end, 3, 0, "surplus", "values" do
    local half = square / 2
    sum = sum + 2 * half
end
print(sum) --> 32

-- The body's locals end before `until`.
local done = false
repeat local done = "inner"; i = i + 1 until done or i > 5
print(i) --> 6
i = 0
while (i < 2 or i == 2 and not done) and true do i = i + 1 end
while nil do i = "never" end
while 1 do i = i + 1 break end
print(i) --> 4
