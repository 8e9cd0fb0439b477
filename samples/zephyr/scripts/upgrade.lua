-- One tab of the upgrade list; the engine fills in the upgrade's texts and price.

local kSmallButton = {"images/small_button_up", "images/small_button_down", "images/small_button_over",
                      "images/small_button_off"}

MakeDialog{
    VUpgradeTab{
        name = "upgrade_tab", w = 300, h = 64,
        SelectLayer(0), Bitmap{image = "images/upgrade_tab"},
        SelectLayer(1), Bitmap{image = "images/upgrade_tab_over"},
        SelectLayer(3), Bitmap{image = "images/upgrade_tab_locked"},
        SelectLayer(kAllLayers),
        Text{name = "txt_header", x = 12, y = 6, w = 190, h = 24, font = Font(16, kNight), label = "#"},
        Text{name = "txt_content", x = 12, y = 32, w = 140, h = 24, font = Font(12, kNight), label = "#"},
        -- Dark on the light tabs, over a white edge.
        Text{name = "txt_price_shadow", x = 156, y = 33, w = 44, h = 24, font = Font(16, kWhite), label = "#"},
        Text{name = "txt_price", x = 155, y = 32, w = 44, h = 24, font = Font(16, kCocoa), label = "#"},
        -- Greyed while the player cannot afford the upgrade.
        RDisableButton{
            name = "btn_buy_upgrade", x = 204, y = 15, w = 90, h = 34, graphics = kSmallButton,
            SelectLayer(3), Bitmap{image = "images/small_button_off"}, SelectLayer(kAllLayers),
            Label{text = "Buy", w = 90, h = 34, size = 16},
        },
    },
}
