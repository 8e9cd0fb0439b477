-- The towns of Sugarbrook and where they lie on the map.
gPorts = {
    {name = "brook", label = "Sugarbrook", x = 180, y = 330},
    {name = "mill", label = "Millford", x = 430, y = 210},
    {name = "harbour", label = "Saltharbour", x = 650, y = 380},
}
