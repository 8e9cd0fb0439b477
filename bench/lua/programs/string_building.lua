local total = 0
for page = 1, 100 do
    local lines = {}
    for i = 1, 500 do
        local label = "crate " .. i .. " of " .. page
        table.insert(lines, string.format("%s: %d at %.2f", label:upper(), i * page, i / 8) .. label:sub(1, 5))
    end
    total = total + string.len(table.concat(lines, "\n"))
end
return total
