-- The credits roll under the version line and the button, which the roll's own window draws over it. The roll draws
-- its first line just above its window, where it is never seen, so the credits file begins with an empty line.

MakeDialog{
    Screen{title = "credits_title"},
    Window{
        name = "credits_page", w = 800, h = 600,
        -- The roll finds its version line when it is made, so the line comes first.
        Label{name = "credits_version", text = "", y = 450, h = 30, size = 20, color = kSun},
        TCredits{name = "credits", x = 120, y = 140, w = 560, h = 290, file = "credits.txt", time = 12000,
            fontsize = 22, font = "__DEFAULT", columngap = 20, columnwidth = 260, fontcolor = {1, 1, 1},
            headercolor = {0.98, 0.78, 0.31}},
        MenuButton{name = "done", key = "menu_done", x = kCenter, y = 530, close = true, cancel = true},
    },
}
