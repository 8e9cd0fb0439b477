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

local title = GetString("gametitle")
MakeDialog{
    Bitmap{
        image = "image/title",
        Label{text = title, y = 70, h = 90, size = 60, color = kCream},
        Label{name = "greeting", text = GetCurrentUser() < 0 and "A sample game for Quillory" or "Welcome back",
              y = 150, h = 30, size = 22, color = kGold},
        PushButton{name = "play", text = "Play", command = play, x = kCenter, y = 260, default = true},
        PushButton{name = "logo", text = "Company logo", command = designLogo, x = kCenter, y = 320},
        PushButton{name = "quit", text = "Quit", command = AskQuit, x = kCenter, y = 380},
    },
}
