PauseMusic()
Dialog{
    w = 320, h = 120, title = "Paused",
    PushButton{name = "resume", text = "Go on", x = kCenter, y = kMax - 52, default = true, cancel = true, close = true,
               command = ResumeMusic},
}
