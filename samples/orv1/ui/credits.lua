-- The credits scroll in two columns; the engine adds the version line.
Dialog{
    w = 560, h = 440, title = "Credits",
    CreditsWindow{name = "credits", x = 20, y = 50, w = 520, h = 320, file = "assets/data/credits.txt", time = 20000,
                  columngap = 20, columnwidth = 240, fontsize = 18, font = "fonts/fertigo.mvec",
                  fontcolor = {0.24, 0.14, 0.1, 1}, headercolor = {0.72, 0.47, 0.25, 1}},
    DoneButton("Done"),
}
