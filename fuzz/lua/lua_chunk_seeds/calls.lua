local function f(a, ...) return a, unpack(arg) end
local n = 0
local function g() n = n + 1 return f(n, "x" .. n, {f(1, 2)}) end
for i = 1, 3 do local c = i; h = function() return c, g() end end
return pcall(h), ("abc"):gsub(".", g)
