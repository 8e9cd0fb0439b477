-- A game of dice with Ann: two dice each, then two more for you and four for her. The higher total wins.

local function totals()
    SetLabel("you", "You: " .. PlayerTotal())
    SetLabel("ann_total", "Ann: " .. CharacterTotal())
end

-- The totals follow the dice as they come to rest. False when the game was closed before `count` more dice stopped.
local function settle(count)
    local depth = GetWindowDepth()
    local target = (gDiceRollCount or 0) + count
    while (gDiceRollCount or 0) < target do
        if GetWindowDepth() < depth then return false end
        totals()
        Pause(62)
    end
    totals()
    return true
end

-- Only the buttons that mean something now are shown: Roll, then Roll on, then Again; Stop one while dice tumble.
local function roll(button, dice, count, nextButton)
    EnableWindow(button, false)
    EnableWindow("stop", true)
    dice()
    if not settle(count) then return false end
    EnableWindow("stop", false)
    EnableWindow(nextButton, true)
    return true
end

local function rollFirst()
    roll("first", RollFirst, 2, "second")
end

local function rollSecond()
    if not roll("second", RollSecond, 6, "again") then return end
    local you, ann = PlayerTotal(), CharacterTotal()
    if you > ann then
        SetLabel("result", "You win, " .. you .. " to " .. ann .. "!")
    elseif ann > you then
        SetLabel("result", "Ann wins, " .. ann .. " to " .. you)
    else
        SetLabel("result", "A draw at " .. you)
    end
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
    PushButton{name = "first", text = "Roll", x = 20, y = 300, scale = 0.75, command = rollFirst},
    PushButton{name = "again", text = "Again", x = 20, y = 300, scale = 0.75,
               command = function() SwapToModal("ui/dice.lua") end},
    PushButton{name = "second", text = "Roll on", x = 140, y = 300, scale = 0.75, command = rollSecond},
    PushButton{name = "stop", text = "Stop one", x = 260, y = 300, scale = 0.75, command = function() StopOne() end},
    Label{name = "result", text = "", x = 20, y = kMax - 52, w = 170, h = 36, size = 16},
    PushButton{name = "back", text = "Back", x = kMax - 182, y = kMax - 52, cancel = true, close = true},
}
EnableWindow("again", false)
EnableWindow("second", false)
EnableWindow("stop", false)
