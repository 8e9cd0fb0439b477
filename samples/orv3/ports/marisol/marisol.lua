Port{
    name = "marisol", mapx = 244, mapy = 322,
    about = "A sunny harbour that smells of chocolate.",
    -- Its name is written dark on its morning sky.
    brightSky = true,
    buildings = {
        Building{name = "market", title = "Market", x = 150, y = 266, script = "ui/market.lua"},
        Building{name = "factory", title = "Factory", x = 400, y = 262, script = "ui/chocolate.lua"},
        Building{name = "kitchen", title = "Kitchen", x = 645, y = 268, script = "ui/designer.lua"},
    },
    sprites = {{image = "ports/smoke.xml", x = 467, y = 142, layer = 2}},
}
