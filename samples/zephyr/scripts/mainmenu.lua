-- The main menu of the sample. The spin-off's own screens come later.

local level = GetCurrentLevel()
local where = GetString("menu_level", level, LocationOfLevel(level))

MakeDialog{
    Bitmap{
        image = "images/menu_back",
        Label{key = "app_title", y = 90, h = 80, size = 64, color = kSun},
        Label{name = "welcome", key = "menu_welcome", y = 190, size = 28},
        Label{name = "where", text = where, y = 240, size = 24},
        Button{
            name = "quit", x = kCenter, y = 420, w = 200, h = 50, close = true, sound = "sfx/click.ogg",
            graphics = {"images/button_up", "images/button_down", "images/button_over"},
            Label{name = "quit_label", key = "menu_quit", w = 200, h = 50, size = 26},
        },
    },
}
