-- The company's works: the rooms behind the counting house, each a minigame or a book of the company.

local function room(script)
    return function() DoModal(script) end
end

Dialog{
    name = "works", w = 640, h = 520, title = "The company's works",
    Frame{name = "portrait_frame", x = 30, y = 70, w = 160, h = 200, color = kWhite, alpha = 1,
          corner = "image/frame_corner", top = "image/frame_top", left = "image/frame_left",
          ornament = "image/frame_ornament",
          Character{name = "ann", char = {name = "ann", mood = 40}}},
    Label{name = "caption", text = "Ann, the works' foreman", x = 10, y = 294, w = 200, h = 24, size = 16},
    Sprite{name = "lamp", image = "image/lamp_glow.xml", x = 110, y = 340},
    Sprite{name = "bar", image = "item/bar_big", x = 110, y = 430, scale = 0.6, rotation = -8},
    AnimationWindow{name = "lamp_rate", fps = 8.3},
    PushButton{name = "factory", text = "Factory", x = 250, y = 70, command = room("ui/factory.lua")},
    PushButton{name = "status", text = "Production", x = 430, y = 70, command = room("ui/status.lua")},
    PushButton{name = "dice", text = "Dice", x = 250, y = 130, command = room("ui/dice.lua")},
    PushButton{name = "bonus", text = "Crates", x = 430, y = 130, command = room("ui/bonus.lua")},
    PushButton{name = "ledger", text = "Ledger", x = 250, y = 190, command = room("ui/ledger.lua")},
    PushButton{name = "credits", text = "Credits", x = 430, y = 190, command = room("ui/credits.lua")},
    PushButton{name = "hiscores", text = "High scores", x = 250, y = 250, command = room("ui/hiscores.lua")},
    PushButton{name = "options", text = "Options", x = 430, y = 250, command = room("ui/options.lua")},
    PushButton{name = "cheer", text = "Cheer Ann up", x = 340, y = 330,
               command = function() SetCharacterMood("ann", 90) end},
    PushButton{name = "scold", text = "Scold Ann", x = 340, y = 380,
               command = function() SetCharacterMood("ann", 10) end},
    PushButton{name = "back", text = "Back", x = kMax - 182, y = kMax - 56, cancel = true, close = true},
}
