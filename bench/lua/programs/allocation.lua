local function tree(depth)
    if depth == 0 then return {} end
    return {tree(depth - 1), tree(depth - 1)}
end

local function size(node)
    if not node[1] then return 1 end
    return 1 + size(node[1]) + size(node[2])
end

local function getter(point) return function() return point.x + point.y end end

local total = 0
for _ = 1, 30 do total = total + size(tree(12)) end
for i = 1, 100000 do total = total + getter({x = i, y = 1})() end
return total
