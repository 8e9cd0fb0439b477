-- Opened by the engine when the window loses the foreground during a level, and by Escape there. The level's sounds
-- hold while it is open, and its shade lifts before the level goes on.

PauseSounds(true)

local kTintOff = 1011

local function resume()
    DoTransition(kTintOff)
    PauseSounds(false)
    InsideGame(true)
    CloseWindow()
end

MakeDialog{
    Window{
        w = kMax, h = kMax,
        VTintWindow{name = "shade", w = kMax, h = kMax, color = {0, 0, 0, 0.6}, fade = true, time = 300},
        Label{key = "pause_title", y = 260, size = 40},
        Button{name = "resume", x = kCenter, y = 340, w = 200, h = 50, command = resume,
            Label{text = "Resume", w = 200, h = 50}},
    },
}
