-- Pick a crate of the harbour's warehouse: one pick a week, and what the crate holds goes to the company.
local kCrates = 25
local picked = gSim.bonusWeek == gSim.weeks

-- One pick, and then the other crates show what they held.
local function pick(number)
    if picked then return end
    picked = true
    local prize = SelectPrize(number)
    gSim.money = gSim.money + prize
    gSim.bonusWeek = gSim.weeks
    gSim:SaveGame()
    SetLabel("bonus_note", prize > 0 and ("You found " .. hsqDollars(prize)) or "Empty!")
    for other = 1, kCrates do
        if other ~= number then SelectPrize(other, true) end
    end
end

local warehouse = {name = "bonus", x = 25, y = 50, w = 650, h = 430}
for index = 1, kCrates do
    local number = index
    local row = 0
    local column = number - 1
    while column >= 5 do
        column = column - 5
        row = row + 1
    end
    table.insert(warehouse, Button{name = "select_" .. number, x = 20 + column * 125, y = 10 + row * 82, w = 110, h = 76,
        command = function() pick(number) end})
end

Dialog{
    name = "crates", w = 700, h = 560, title = "Pick a crate",
    BonusGame(warehouse),
    Label{name = "bonus_note", text = picked and "The warehouse opens again next week" or "", x = 20, y = kMax - 52,
          w = 400, h = 36, size = 20},
    PushButton{name = "back", text = "Back", x = kMax - 182, y = kMax - 52, cancel = true, close = true},
}
PrepareGame(gSim.money)
