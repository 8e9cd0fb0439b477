local steps = 0
for row = 0, 149 do
    for column = 0, 149 do
        local cx, cy, x, y, n = column / 50 - 2, row / 50 - 1.5, 0, 0, 0
        while n < 100 and x * x + y * y <= 4 do
            x, y = x * x - y * y + cx, 2 * x * y + cy
            n = n + 1
        end
        steps = steps + n
    end
end
return steps
