-- The engine runs this inside the window "information" whenever a factory pauses.

-- The Escape that pauses a round goes on to this panel's Escape button in the same frame: that press is the
-- pause's own, and only a later one goes on.
local shownAt = GetTimer()

local function go()
    if gFactory.started then
        if GetTimer() == shownAt then return end
        return ResumeGame()
    end
    gFactory.started = true
    StartGame()
end

-- Escape goes on after a pause, and leaves before the first start.
local started = gFactory.started
MakeDialog{
    Panel{
        w = 400, h = 190, title = started and "Paused" or "To work!",
        Label{text = gFactory.help, x = 20, y = 44, w = 360, h = 84},
        PushButton{name = "start", text = "Go", x = 32, y = kMax - 48, default = true, cancel = started, command = go},
        PushButton{name = "leave", text = "Leave", x = kMax - 192, y = kMax - 48, close = true, cancel = not started},
    },
}
