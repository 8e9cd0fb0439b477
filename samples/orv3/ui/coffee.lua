FactoryScreen(roastery, _AllProducts.cup, CoffeeFactory, {
    help = "Click a free place on the belt. Three of a kind in a line go into the machine.",
    scenery = Bitmap{x = 152, y = 30, image = "image/conveyor_belt"},
    conveyorpath = {{70, -30}, {70, 90}, {70, 200}, {70, 300}},
    producttime = 1200,
    productspacing = 400,
    matchBonus = {0, 0, 0, 1, 2, 3},
    columns = 8, rows = 9, gridx = 160, gridy = 0, gridspeed = 1800,
    top_hood = {360, 24}, bottom_hood = {360, 478},
})
