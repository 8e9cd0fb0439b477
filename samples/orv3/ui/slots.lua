local kStake = 100
-- By the most symbols that are alike.
local kPrizes = {0, 50, 400, 3000}
local spinning, prize = false, 0

local function spin()
    if spinning then return StopSlots() end
    if Player.money < kStake then return SetLabel("result", "Your purse is empty.") end
    local stops, counts, most = {}, {0, 0, 0, 0}, 0
    for wheel = 1, 4 do
        local symbol = RandRange(1, 4)
        stops[wheel], counts[symbol] = symbol, counts[symbol] + 1
        if counts[symbol] > most then most = counts[symbol] end
    end
    spinning, prize = true, kPrizes[most]
    Player:Earn(-kStake)
    Player.prizeOwed = prize
    SetLabel("result", "")
    SoundEvent("pull_lever")
    StartSlots(stops[1], stops[2], stops[3], stops[4], most - 1)
    -- The stake is paid: the way out, Escape included, waits for the wheels and the prize.
    EnableWindow("done", false)
end

local function stopped()
    Player.prizeOwed = nil
    Player:Earn(prize)
    EnableWindow("done", true)
    SetLabel("result", prize > 0 and "You win " .. Dollars(prize) .. "!" or "No luck.")
end

local machine = {
    x = 15, y = 10, w = 370, h = 400, options = _AllIngredients,
    onstopped = stopped, onpayout = function() spinning = false end,
    Bitmap{image = "image/slot_cabinet"},
}
for wheel = 1, 4 do machine["wheel" .. wheel] = {x = 60 + 50 * wheel, y = 138} end

-- The winnings pour from under the cabinet, so the words and the buttons stand beside it.
Dialog{
    w = 600, h = 330,
    Rectangle{x = 100, y = 112, w = 200, h = 72, color = kWhite},
    SlotMachine(machine),
    Label{name = "result", text = Dollars(kStake) .. " a spin", x = 395, y = 110, w = 190, h = 30},
    PushButton{name = "spin", text = "Spin", x = 410, y = 170, default = true, command = spin},
    PushButton{name = "done", text = "Done", x = 410, y = kMax - 48, cancel = true, close = true},
}
