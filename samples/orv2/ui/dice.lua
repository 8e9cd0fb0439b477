-- A game of dice with Ann: two dice each, then two more for you and four for her.

local function totals()
    SetLabel("you", "You: " .. PlayerTotal())
    SetLabel("ann_total", "Ann: " .. CharacterTotal())
end

local dice = {}
for position = 0, 7 do
    local row = position < 4 and 0 or 1
    table.insert(dice, Bitmap{name = "die_" .. position, x = 59 + (position - row * 4) * 70, y = 70 + row * 90,
                              image = "image/die_unknown"})
end
dice.name = "dice"
dice.w = 340
dice.h = 260

Dialog{
    name = "dicegame", w = 380, h = 400, title = "Dice with Ann",
    DiceGame(dice),
    Label{name = "you", text = "You: 0", x = 20, y = 270, w = 160, h = 26, size = 18},
    Label{name = "ann_total", text = "Ann: 0", x = 200, y = 270, w = 160, h = 26, size = 18},
    PushButton{name = "first", text = "Roll", x = 20, y = 300, scale = 0.75, command = function() RollFirst() end},
    PushButton{name = "second", text = "Roll on", x = 140, y = 300, scale = 0.75, command = function() RollSecond() end},
    PushButton{name = "stop", text = "Stop one", x = 260, y = 300, scale = 0.75, command = function() StopOne() end},
    PushButton{name = "count", text = "Count", x = 20, y = kMax - 50, scale = 0.75, command = totals},
    PushButton{name = "back", text = "Back", x = kMax - 182, y = kMax - 52, cancel = true, close = true},
}
