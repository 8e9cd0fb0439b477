local size, isPrime, total = 300000, {}, 0
for i = 1, size do isPrime[i] = true end
for i = 2, size do
    if isPrime[i] then
        total = total + 1
        for multiple = i + i, size, i do isPrime[multiple] = false end
    end
end

local names, stock = {}, {}
for i = 1, 2000 do names[i] = "item" .. i end
for round = 1, 100 do
    for _, name in ipairs(names) do stock[name] = (stock[name] or 0) + round end
    for _, amount in pairs(stock) do total = total + amount end
end
return total
