Dialog{
    w = 380, h = 120, title = "Leave Sugarbrook?",
    PushButton{name = "yes", text = "Leave", x = 22, y = kMax - 52, default = true, close = true},
    PushButton{name = "no", text = "Stay", x = kMax - 182, y = kMax - 52, cancel = true, close = true},
}
