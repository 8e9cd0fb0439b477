local kCratePrice = 1000

local function say(text, mood)
    Player.mood = mood
    SetMood("captain", mood)
    SetLabel("speech", text)
end

-- Player.cratesOwed counts the paid-for crates not yet opened: a game closed over the crates keeps them for the
-- next visit, free.
local function buyCrates()
    if not Player.cratesOwed then
        if Player.money < kCratePrice then return say("Come back when you can pay.", 10) end
        Player:Earn(-kCratePrice)
        Player.cratesOwed = 3
    end
    DoModal("ui/crates.lua")
    SetLabel("buy", "Buy")
    say("A pleasure doing business with you!", 90)
end

local greeting = "Unmarked crates, fresh off the boat. For " .. Dollars(kCratePrice) .. " you may open <b>three</b>."
if Player.cratesOwed then greeting = "Your crates are still here, paid for. Open them when you like." end

Dialog{
    w = 560, h = 216,
    CharWindow{name = "captain", x = 10, y = 16, happiness = Player.mood},
    Label{text = "Captain Odile", x = 170, y = 8, w = 380, h = 36, size = 30},
    Label{name = "speech", x = 180, y = 50, w = 360, h = 96, text = greeting},
    PushButton{name = "buy", text = Player.cratesOwed and "Open" or "Buy", x = 192, y = kMax - 52, command = buyCrates},
    PushButton{name = "done", text = "Goodbye", x = 368, y = kMax - 52, close = true, cancel = true},
}
