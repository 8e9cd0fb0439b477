-- What the chocolate factory and the roastery have in common.

-- `game` holds the settings of `kind`, which is ChocolateFactory or CoffeeFactory.
function FactoryScreen(building, product, kind, game)
    gFactory = {name = building.name, product = product, help = game.help}
    game.w, game.h = 800, 600
    game.recipe = product.recipe
    game.appearance = product
    game.gametime = GetConfig("shiftseconds") * 1000
    game.missed = {{660, 168}, {704, 168}, {748, 168}}
    game.productpath = {{695, 380}, {695, 430}, {695, 480}, {695, 535}}
    table.insert(game, Label{name = "score", x = 664, y = 44, w = 80, h = 44, size = 40})
    table.insert(game, Label{name = "time", x = 664, y = 82, w = 80, h = 18, size = 16})
    table.insert(game, Label{name = "countdown", y = 120, w = 610, h = 140, size = 130})

    MakeDialog{
        Bitmap{
            image = "image/factory_hall",
            game.scenery or Group{},
            kind(game),
            PushButton{name = "pause", text = "Pause", x = 8, y = 560, scale = 0.8, command = function() PauseGame("paused") end},
            Window{name = "information", w = 610, h = 600},
        },
    }
    EnableWindow("pause", false)
    FillWindow("information", "ui/game_pause.lua")
end
