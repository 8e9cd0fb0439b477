local text, total = string.rep("cocoa=120, sugar = 45; <b>fresh milk</b> from port 7. ", 200), 0
for _ = 1, 40 do
    for word in string.gfind(text, "%a+") do total = total + 1 end
    for name, amount in string.gfind(text, "(%a+)%s*=%s*(%d+)") do total = total + tonumber(amount) end
    total = total + string.len((string.gsub(text, "<(.-)>", "[%1]")))
    for start = 1, 500 do total = total + string.find(text, "%d+%.", start) end
end
return total
