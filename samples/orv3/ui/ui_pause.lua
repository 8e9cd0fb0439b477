-- The engine opens this when the window loses the focus, unless gUIPaused is set.
gUIPaused = true

Dialog{
    w = 260, h = 110, title = "Paused",
    PushButton{name = "done", text = "Go on", x = kCenter, y = kMax - 52, default = true, cancel = true, command = function()
        gUIPaused = false
        CloseWindow()
    end},
}
