-- The main menu. Each of its buttons opens a screen over it, and the menu greets the player again afterwards.

local level = GetCurrentLevel()
local where = GetString("menu_level", level, PlaceName(level))

local function open(script)
    return function()
        DoModal(script)
        SetWelcomeText()
    end
end

-- A first game asks for the player's name before the map. Back from a level, the new trophies are shown.
local function play()
    if GetNumUsers() == 0 then DoModal("scripts/chooseplayer.lua") end
    if GetNumUsers() == 0 then return end
    PlayStory()
    CheckAllAchievements("", true, 3000)
    SetWelcomeText()
end

MakeDialog{
    TMainMenu{
        name = "mainmenu", w = 800, h = 600,
        Bitmap{
            image = "images/menu_back",
            Label{key = "app_title", y = 60, h = 80, size = 64, color = kSun},
            Label{name = "txt_welcome_shadow", text = "", x = 2, y = 152, h = 36, size = 28, color = kCocoa},
            Label{name = "txt_welcome", text = "", y = 150, h = 36, size = 28},
            Label{name = "txt_user_shadow", text = "", x = 2, y = 187, h = 36, size = 28, color = kCocoa},
            Label{name = "txt_user", text = "", y = 185, h = 36, size = 28, color = kSun},
            Label{name = "where", text = where, y = 228, size = 22},
            MenuButton{name = "play", key = "menu_play", x = 180, y = 290, command = play},
            MenuButton{name = "players", key = "menu_players", x = 180, y = 350, command = open("scripts/chooseplayer.lua")},
            MenuButton{name = "options", key = "menu_options", x = 180, y = 410, command = open("scripts/options.lua")},
            MenuButton{name = "help", key = "menu_help", x = 180, y = 470, command = open("scripts/help.lua")},
            MenuButton{name = "scores", key = "menu_scores", x = 420, y = 290, command = open("scripts/hiscores.lua")},
            MenuButton{name = "rewards", key = "menu_rewards", x = 420, y = 350, command = open("scripts/rewards.lua")},
            MenuButton{name = "credits", key = "menu_credits", x = 420, y = 410, command = open("scripts/credits.lua")},
            MenuButton{name = "quit", key = "menu_quit", x = 420, y = 470, command = open("scripts/quitverify.lua")},
            MenuButton{name = "mainmenu_debug_button", text = "Debug", small = true, x = 20, y = 545, command = MainDebug},
            MenuButton{name = "moregames", text = "More games", small = true, x = 640, y = 545},
        },
    },
}
