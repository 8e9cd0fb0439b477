local function askName()
    return DisplayDialog{"ui/name.lua"} == "ok"
end

local function play()
    if GetCurrentUser() < 0 and not askName() then return end
    LoadPlayer()
    Player:SaveGame()
    SoundEvent("harbour")
    ShowView("portview")
end

local entries = {
    {"play", "Play", play},
    {"player", "New player", function() if askName() then play() end end},
    {"hiscores", "Hiscores", function() DoModal("ui/hiscores.lua") end},
    {"options", "Options", function() DoModal("ui/options.lua") end},
    {"quit", "Quit", AskQuit},
}
local buttons = {}
for index, entry in ipairs(entries) do
    buttons[index] = PushButton{
        name = entry[1], text = entry[2], command = entry[3], x = kCenter, y = 190 + 50 * index, default = index == 1,
    }
end

local title = GetString("title")
local greeting = GetCurrentUser() < 0 and "A sample game for Quillory" or "Welcome back, " .. GetCurrentUserName()

MakeDialog{
    Bitmap{
        image = "image/title",
        Label{text = title, x = 3, y = 73, w = 800, h = 90, size = 78, color = Color(50, 30, 80, 140)},
        Label{text = title, y = 70, h = 90, size = 78, color = kCream},
        Label{name = "greeting", text = greeting, y = 158, h = 30, size = 23, color = kCocoa},
        Group(buttons),
    },
}

-- The menu may change the player, and the save at the end of the run would then go to the wrong one.
Player = nil
SoundEvent("Stop_Environments")
SoundEvent("main_menu")
