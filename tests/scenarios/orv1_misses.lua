-- One tray, far from the left, so that shots to the left all miss.
MakeDialog{
    FactoryGame{
        name = "misses", port = "brook", type = {trayCount = 1}, recipe = {cocoa = 1},
        Panel{name = "keeper", x = 90, y = 160, w = 420, h = 280,
              Label{name = "chartext", text = "", x = 20, y = 56, w = 380, h = 120, size = 20}},
    },
}
