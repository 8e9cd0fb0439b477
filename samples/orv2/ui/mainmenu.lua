local function play()
    if GetCurrentUser() < 0 then CreateNewUser("Captain") end
    LoadCompany()
    gSim:SaveGame()
    SwapToModal("ui/portview.lua")
end

local function designLogo()
    if GetCurrentUser() < 0 then CreateNewUser("Captain") end
    LoadCompany()
    DoModal("ui/logoeditor.lua")
end

local function visitWorks()
    if GetCurrentUser() < 0 then CreateNewUser("Captain") end
    LoadCompany()
    DoModal("ui/works.lua")
end

-- The intro ends by pressing this button, or the player does; either way the menu comes back as it was.
local function endIntro()
    gIntrosEnded = (gIntrosEnded or 0) + 1
    gIntroEndedAt = GetTimer()
    SwapToModal("ui/mainmenu.lua")
end

local function startIntro()
    gIntroStartedAt = GetTimer()
    DoIntro()
end

local title = GetString("gametitle")
-- The title and its buttons lie behind the menu's backdrop; the intro's story and button are the menu's own.
MakeDialog{
    Bitmap{
        image = "image/title",
        Label{text = title, y = 70, h = 90, size = 60, color = kCream},
        Label{name = "greeting", text = GetCurrentUser() < 0 and "A sample game for Quillory" or "Welcome back",
              y = 150, h = 30, size = 22, color = kWhite},
        PushButton{name = "play", text = "Play", command = play, x = kCenter, y = 260, default = true},
        PushButton{name = "logo", text = "Company logo", command = designLogo, x = kCenter, y = 320},
        PushButton{name = "quit", text = "Quit", command = AskQuit, x = kCenter, y = 380},
        PushButton{name = "story", text = "The story", command = startIntro, x = 230, y = 434},
        PushButton{name = "works", text = "The works", command = visitWorks, x = 410, y = 434},
    },
    MainMenu{
        name = "mainmenu", w = 800, h = 600,
        Label{name = "intro_text", x = 100, y = 200, w = 600, h = 120, size = 26, color = kCream,
              text = "In 1925 a ship with a hold full of cocoa beans came into Port Amber..."},
        -- Above the airship's course, which the backdrop draws over the menu's windows.
        PushButton{name = "intro_button", text = "Skip", x = kCenter, y = 400, cancel = true, command = endIntro},
    },
}
EnableWindow("intro_button", false)
SetAlpha("intro_text", 0)
