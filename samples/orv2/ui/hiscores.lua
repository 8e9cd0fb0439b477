-- The best companies of each game mode.
local board = {name = "scores", x = 40, y = 50, w = 420, h = 330,
               Label{name = "mode", text = "", x = 0, y = 0, w = 420, h = 28, size = 20},
               Window{name = "scrollup"}, Window{name = "scrolldown"}}
for row = 1, 10 do
    local y = 30 + row * 26
    table.insert(board, Label{name = tostring(row), text = "", x = 0, y = y, w = 40, h = 24, size = 15})
    table.insert(board, Label{name = "name" .. row, text = "", x = 40, y = y, w = 220, h = 24, size = 15,
                              flags = kHAlignLeft + kVAlignCenter})
    table.insert(board, Label{name = "score" .. row, text = "", x = 260, y = y, w = 160, h = 24, size = 15,
                              flags = kHAlignRight + kVAlignCenter})
    table.insert(board, Window{name = "p1_" .. row})
end

Dialog{
    name = "hiscoredialog", w = 500, h = 460, title = "The best companies",
    HighScores(board),
    Label{name = "empty", text = "", x = 40, y = 180, w = 420, h = 60, size = 16},
    PushButton{name = "mode_next", text = "Other mode", x = 20, y = kMax - 52, scale = 0.75,
               command = function() NextMode() ShowNoScore() end},
    PushButton{name = "back", text = "Back", x = kMax - 182, y = kMax - 52, cancel = true, close = true},
}

-- A mode without a score says how the first is filed, in place of a blank list. The scores are only the local ones,
-- so there is no list to choose.
function ShowNoScore()
    SetLabel("empty", GetLabel("name1") == "" and "No score yet. A round at the factory files the first." or "")
end
ShowNoScore()
