-- The engine runs this inside the window "information" whenever a factory pauses.

local function go()
    if gFactory.started then return ResumeGame() end
    gFactory.started = true
    StartGame()
end

MakeDialog{
    Panel{
        w = 400, h = 190, title = gFactory.started and "Paused" or "To work!",
        Label{text = gFactory.help, x = 20, y = 44, w = 360, h = 84},
        PushButton{name = "start", text = "Go", x = 32, y = kMax - 48, default = true, command = go},
        PushButton{name = "leave", text = "Leave", x = kMax - 192, y = kMax - 48, close = true},
    },
}
