-- Asks before the game closes.

MakeDialog{
    Screen{
        title = "quit_ask",
        MenuButton{name = "yes", key = "quit_yes", small = true, x = 240, y = 335, command = function()
            SetQuitting(true)
            PostMessage(CreateNamedMessage(kQuitNow, "quit"))
        end},
        MenuButton{name = "no", key = "quit_no", small = true, x = 420, y = 335, close = true, cancel = true},
    },
}
