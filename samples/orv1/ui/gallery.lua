-- One window of every type that the first game adds, for a look at each.
Dialog{
    w = 760, h = 560, title = "The gallery",
    Frame{name = "frame", x = 20, y = 50, w = 220, h = 140},
    SimpleAnimation{name = "animation", x = 260, y = 50, image = "image/star"},
    DynamicWindow{name = "dynamic", x = 340, y = 50, w = 200, h = 40},
    MapScreen{name = "map", x = 20, y = 200, w = 300, h = 200},
    OptionsDialog{name = "options", x = 340, y = 200, w = 200, h = 100},
    CreditsWindow{
        name = "credits", x = 560, y = 50, w = 180, h = 200, file = "credits.txt", font = "fonts/fertigo.mvec",
        fontsize = 14, columnwidth = 80, columngap = 10, time = 20000, fontcolor = {0.24, 0.14, 0.1, 1},
    },
    FactoryGame{name = "factory", x = 560, y = 260, w = 180, h = 100},
    DiceGame{name = "dice", x = 20, y = 410, w = 100, h = 60},
    Logo{name = "sign", x = 140, y = 410, w = 175, h = 100, text = "Sugarbrook", font = "fonts/fertigo.mvec"},
    Finale{name = "finale", x = 340, y = 320, w = 200, h = 100},
    HiscoreWindow{name = "hiscores", x = 560, y = 380, w = 180, h = 100},
    Rollover{name = "rollover", x = 340, y = 430, w = 60, h = 60},
    XSellWindow{name = "offer", x = 420, y = 430, w = 60, h = 60},
    DoneButton("Done"),
}
