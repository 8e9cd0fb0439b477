-- The engine fills the rows by their names, and hides those without an entry.
local rows = {y = 48, w = 680, h = 300}
for row = 1, 10 do
    local y = (row - 1) * 28
    rows[row] = Group{
        Label{name = tostring(row), y = y, w = 40, flags = kHAlignRight + kVAlignCenter},
        Label{name = "name" .. row, x = 50, y = y, w = 170, flags = kVAlignCenter},
        Label{name = "info" .. row, x = 226, y = y, w = 270, size = 16, flags = kVAlignCenter},
        Label{name = "score" .. row, x = 496, y = y, w = 170, flags = kHAlignRight + kVAlignCenter},
    }
end

Dialog{
    w = 680, h = 390, title = "Hiscores", HiscoreWindow(rows),
    Label{name = "empty", x = 40, y = 150, w = 600, h = 60},
    DoneButton("Done"),
}
if GetLabel("name1") == "" then
    SetLabel("empty", "No scores yet. The first is filed when the harbour cheers at the lighthouse.")
end
