local t = setmetatable({1, 2, 3, x = 4}, {__index = function(_, k) return k end, __add = rawget, __mode = "v"})
for k, v in t do t[k] = -v * 2 / 3 end
for i, v in ipairs(t) do t.y = v < i or not t[v] and t + 1 end
table.sort(t, function(a, b) collectgarbage() return a <= b end)
