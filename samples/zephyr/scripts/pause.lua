-- Opened by the engine when the window loses the foreground during a level.

MakeDialog{
    Window{
        w = kMax, h = kMax,
        Label{key = "pause_title", y = 260, size = 40},
        Button{name = "resume", x = kCenter, y = 340, w = 200, h = 50, close = true,
            Label{text = "Resume", w = 200, h = 50}},
    },
}
