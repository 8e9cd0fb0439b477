-- The shop floor of the current level. Its play is not built here: the level is set up, led through the screen
-- before it and the plot to its start, and then waits until the player leaves.

local function look(state, file)
    return {state = state, file = file, anim = false, regX = 0, regY = 0}
end

-- A page of the plot, above the Leave button, with an optional button; the page is 600 wide, the button 140.
local function Page(key, button)
    return {
        x = 100, y = 150,
        assets = {page = {look("default", "images/plot_page")}},
        text = {body = {label = key, x = 40, y = 40, w = 520, h = 160, font = Font(26), flags = kMiddle}},
        default_button = button,
    }
end

MakeDialog{
    ShopWindow{
        name = "shop", w = 800, h = 600,
        objects = {
            {name = "floor", spriteLayer = -1, assets = {floor = {look("default", "images/shop_floor")}}},
            {name = "shop_sign", x = 160, y = 40, clickable = true,
             assets = {sign = {look("default", "shop/sign"), look("fancy", "shop/sign_fancy")}}},
        },
        location_iquitos = {
            objects = {
                {name = "counter", x = 190, y = 400, clickable = true,
                 assets = {counter = {look("default", "shop/counter"), look("painted", "shop/counter_painted")}}},
            },
            plot = {
                story_arrival = {nextStep = {}},
                -- The first morning's two stories: a page to click on, then one with a button.
                story_welcome = {nextStep = Page("plot_welcome")},
                story_market = {nextStep = Page("plot_market", {
                    name = "plot_next", x = 230, y = 230,
                    assets = {face = {look("default", "images/small_up"), look("over", "images/small_over")}},
                    text = {label = {label = "plot_next", x = 0, y = 0, w = 140, h = 40, font = Font(20), flags = kMiddle}},
                })},
            },
        },
        tutorials = dofile("scripts/tutorials.lua"),
        VQuestWindow{
            name = "quest_window", x = 420, y = 10, w = 370, h = 80, marginY = 8,
            colors = {{1, 1, 1}, {0.6, 1, 0.6}, {1, 0.5, 0.4}},
            Bitmap{name = "background", image = "images/quest_back"},
            Text{name = "txt_quest_names", x = 10, y = 8, w = 220, h = 70, font = Font(14), flags = 0, label = "#"},
            Text{name = "txt_quest_status", x = 235, y = 8, w = 130, h = 70, font = Font(14), flags = 0, label = "#"},
        },
    },
    Button{
        name = "leave", x = 10, y = 540, w = 200, h = 50, close = true, sound = "sfx/click.ogg",
        graphics = {"images/button_up", "images/button_down", "images/button_over"},
        Label{text = "Leave", w = 200, h = 50, size = 24},
    },
}

LevelSetup()
ReadyForPrelevel()
