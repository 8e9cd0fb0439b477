local function fib(n)
    if n < 2 then return n end
    return fib(n - 1) + fib(n - 2)
end

local Counter = {}
Counter.__index = Counter
function Counter:add(amount) self.total = self.total + amount end

local counter = setmetatable({total = 0}, Counter)
for i = 1, 300000 do counter:add(i) end
return fib(27) + counter.total
