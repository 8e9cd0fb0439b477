MakeDialog{MapWindow{name = "map", w = 800, h = 600, background = "image/worldmap", cloudY = 220, cloudTime = 90000}}
