-- The shop floor of the current level. Its play is not built here: the level is set up, led through the screen
-- before it and the plot to its start, and then waits until the player leaves.

local function look(state, file)
    return {state = state, file = file, anim = false, regX = 0, regY = 0}
end

MakeDialog{
    ShopWindow{
        name = "shop", w = 800, h = 600,
        objects = {
            {name = "floor", spriteLayer = -1, assets = {floor = {look("default", "images/shop_floor")}}},
            {name = "shop_sign", x = 280, y = 40, clickable = true,
             assets = {sign = {look("default", "shop/sign"), look("fancy", "shop/sign_fancy")}}},
        },
        location_iquitos = {
            objects = {
                {name = "counter", x = 190, y = 400, clickable = true,
                 assets = {counter = {look("default", "shop/counter"), look("painted", "shop/counter_painted")}}},
            },
            plot = {story_arrival = {nextStep = {}}},
        },
        tutorials = dofile("scripts/tutorials.lua"),
    },
    Button{
        name = "leave", x = 590, y = 540, w = 200, h = 50, close = true, sound = "sfx/click.ogg",
        graphics = {"images/button_up", "images/button_down", "images/button_over"},
        Label{text = "Leave", w = 200, h = 50, size = 24},
    },
}

LevelSetup()
ReadyForPrelevel()
