-- The engine runs this inside the window "information" at the end of a round in either factory.
local cases = GetScore()
Player.factories[gFactory.name] = {current = gFactory.product.code, production = cases}

MakeDialog{
    Panel{
        w = 400, h = 150, title = "The shift is over",
        Label{name = "result", text = "This factory now makes " .. cases .. " cases a week.", y = 54},
        DoneButton("Done"),
    },
}
