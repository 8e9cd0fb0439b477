-- The market sets Player.cratesOwed to the paid-for crates that are still to open, and each pick counts down.
local kColumns, kRows, kPicks = 7, 3, Player.cratesOwed or 3
local opened, picks, won = {}, 0, 0

local function open(crate)
    if opened[crate] or picks == kPicks then return end
    opened[crate], picks = true, picks + 1
    Player.cratesOwed = picks < kPicks and kPicks - picks or nil
    local prize = SelectPrize(crate)
    won = won + prize
    Player:Earn(prize)
    SetLabel("won", "You have found " .. Dollars(won) .. ".")
    if picks < kPicks then return end
    for other = 1, kColumns * kRows do SelectPrize(other, true) end
    EnableWindow("done", true)
end

local game = {x = 20, y = 50, w = 520, h = 190}
for row = 0, kRows - 1 do
    for column = 0, kColumns - 1 do
        local crate = row * kColumns + column + 1
        game[crate] = Button{
            name = "select_" .. crate, x = 20 + column * 70, y = 10 + row * 60, w = 60, h = 50,
            command = function() open(crate) end,
        }
    end
end

local kTitles = {"Pick one crate", "Pick two crates", "Pick three crates"}
Dialog{w = 560, h = 330, title = kTitles[kPicks], CratesGame(game), Label{name = "won", y = 244}, DoneButton("Done")}
PrepareGame(1500)
-- The crates are paid for: the way out, Escape included, opens once every one of them is picked.
EnableWindow("done", false)
