-- Asks before the game closes.

MakeDialog{
    Window{
        w = kMax, h = kMax,
        Label{key = "quit_ask", y = 250, size = 32},
        Button{name = "yes", x = 250, y = 330, w = 120, h = 50, command = function()
            SetQuitting(true)
            PostMessage(CreateNamedMessage(kQuitNow, "quit"))
        end, Label{text = "Yes", w = 120, h = 50}},
        Button{name = "no", x = 430, y = 330, w = 120, h = 50, close = true, Label{text = "No", w = 120, h = 50}},
    },
}
