Port{
    name = "ambervale", mapx = 542, mapy = 180, align = "left",
    about = "Coffee, cards and long evenings.",
    buildings = {
        Building{name = "roastery", title = "Roastery", x = 160, y = 264, script = "ui/coffee.lua"},
        Building{name = "casino", title = "Casino", x = 420, y = 266, script = "ui/slots.lua"},
        Building{name = "lighthouse", title = "Lighthouse", x = 660, y = 228, script = "ui/fireworks.lua"},
    },
    sprites = {{image = "ports/smoke.xml", x = 117, y = 144, layer = 2}},
}
