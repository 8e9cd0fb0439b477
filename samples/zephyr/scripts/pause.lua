-- Opened by the engine when the window loses the foreground during a level, and by Escape there. The level's sounds
-- hold while it is open, and its shade lifts before the level goes on. Its panel covers what lies under its words,
-- a tutorial's box among them, and Escape goes on as Resume does.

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
        Bitmap{name = "panel", image = "images/pause_panel", x = 180, y = 200},
        Label{key = "pause_title", y = 250, size = 40, color = kSun},
        MenuButton{name = "resume", key = "pause_resume", x = kCenter, y = 320, cancel = true, command = resume},
    },
}
