-- The best scores of each game mode; the arrows switch the mode.

function UpdateButtons() end

local rows = {}
for row = 1, 10 do
    local y = 170 + 28 * (row - 1)
    table.insert(rows, Label{name = tostring(row), text = "", x = 180, y = y, w = 50, h = 26, size = 20})
    table.insert(rows, Label{name = "name" .. row, text = "", x = 240, y = y, w = 250, h = 26, size = 20,
        flags = kVAlignCenter})
    table.insert(rows, Label{name = "score" .. row, text = "", x = 500, y = y, w = 120, h = 26, size = 20})
end

MakeDialog{
    HiscoreWindow{
        name = "scores", w = 800, h = 600,
        Screen{
            title = "scores_title",
            Label{name = "gamemode", text = "", y = 130, h = 30, size = 24},
            MenuButton{name = "gamemodeleft", text = "<", small = true, x = 110, y = 125},
            MenuButton{name = "gamemoderight", text = ">", small = true, x = 550, y = 125},
            Group(rows),
            MenuButton{name = "done", key = "menu_done", x = kCenter, y = 460, close = true, cancel = true},
        },
    },
}
