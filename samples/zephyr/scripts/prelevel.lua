-- Before a story level: the upgrades for sale at this place, in three tabs, beside a live look at the shop floor.

local kSmallButton = {"images/small_button_up", "images/small_button_down", "images/small_button_over",
                      "images/small_button_off"}

local function tab(name, x, text, first)
    return RDisableButton{
        name = name, type = 2, beginGroup = first, x = x, y = 40, w = 90, h = 34, graphics = kSmallButton,
        Label{text = text, w = 90, h = 34, size = 16},
    }
end

MakeDialog{
    VPrelevelWindow{
        name = "prelevel", image = "images/prelevel_back", w = 800, h = 600,
        Label{key = "prelevel_title", x = 340, y = 30, w = 400, h = 40, size = 28, color = kSun},
        tab("toggle_upgrades_gameplay", 20, "Stations", true),
        tab("toggle_upgrades_aesthetic", 115, "Looks"),
        tab("toggle_upgrades_player", 210, "You"),
        VUpgradeList{name = "upgrade_list", x = 10, y = 90, w = 310, h = 420, tick = 32},
        RDisableButton{
            name = "btn_buy", beginGroup = true, x = 20, y = 530, w = 90, h = 34, graphics = kSmallButton,
            Label{text = "Buy all", w = 90, h = 34, size = 16},
        },
        Button{
            name = "btn_start", x = 580, y = 530, w = 200, h = 50, sound = "sfx/click.ogg", cancel = true,
            graphics = {"images/button_up", "images/button_down", "images/button_over"},
            command = function()
                Close()
                CloseWindow()
            end,
            Label{key = "prelevel_start", w = 200, h = 50, size = 22},
        },
    },
}
