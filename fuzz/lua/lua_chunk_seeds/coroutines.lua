local co = coroutine.wrap(function(a) while a ~= nil do a = coroutine.yield(function() return a end) end end)
local i = 0
repeat i = i + 1; if i == 2 then continue end; co(newproxy())() until i > 3
xpcall(co, error)
