local kCratePrice = 1000

local function say(text, mood)
    Player.mood = mood
    SetMood("captain", mood)
    SetLabel("speech", text)
end

local function buyCrates()
    if Player.money < kCratePrice then return say("Come back when you can pay.", 10) end
    Player:Earn(-kCratePrice)
    DoModal("ui/crates.lua")
    say("A pleasure doing business with you!", 90)
end

Dialog{
    w = 560, h = 216,
    CharWindow{name = "captain", x = 10, y = 16, happiness = Player.mood},
    Label{text = "Captain Odile", x = 170, y = 8, w = 380, h = 36, size = 30},
    Label{name = "speech", x = 180, y = 50, w = 360, h = 96,
          text = "Unmarked crates, fresh off the boat. For " .. Dollars(kCratePrice) .. " you may open <b>three</b>."},
    PushButton{name = "buy", text = "Buy", x = 192, y = kMax - 52, command = buyCrates},
    PushButton{name = "done", text = "Goodbye", x = 368, y = kMax - 52, close = true, cancel = true},
}
