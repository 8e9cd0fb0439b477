-- The engine fills the rows by their names and shows scores as money; "gamemode" names the table's mode.
local rows = {y = 84, w = 620, h = 290}
for row = 1, 10 do
    local y = (row - 1) * 28
    rows[row] = Group{
        Label{name = tostring(row), y = y, w = 40, flags = kHAlignRight + kVAlignCenter},
        Label{name = "name" .. row, x = 50, y = y, w = 170, flags = kVAlignCenter},
        Label{name = "info" .. row, x = 226, y = y, w = 220, size = 16, flags = kVAlignCenter},
        Label{name = "score" .. row, x = 440, y = y, w = 170, flags = kHAlignRight + kVAlignCenter},
    }
end
table.insert(rows, Label{name = "gamemode", text = "", y = -36, h = 30, size = 18, color = kAmber})

Dialog{w = 620, h = 420, title = "Hiscores", HiscoreWindow(rows),
       Label{name = "empty", text = "", y = 180, h = 30, size = 18}, DoneButton("Done")}
-- A table without a score says how one gets there, rather than showing an empty panel.
if GetLabel("name1") == "" then UtilSetGlobalString("empty", "No scores yet: a round in the factory makes one.") end
