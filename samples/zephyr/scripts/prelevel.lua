-- Before a story level: the upgrades for sale at this place, in three tabs, beside a live look at the shop floor and
-- the money that the player has to spend. Back, or Escape, returns to the map without the level.

local kSmallButton = {"images/small_button_up", "images/small_button_down", "images/small_button_over",
                      "images/small_button_off"}

local function tab(name, x, text)
    return RDisableButton{
        name = name, type = 2, x = x, y = 40, w = 90, h = 34, graphics = kSmallButton,
        Label{text = text, w = 90, h = 34, size = 16},
    }
end

local function button(t)
    t.w, t.h, t.sound, t.graphics = 200, 50, "sfx/click.ogg", kButtonLooks
    table.insert(t, Label{key = t.key, w = 200, h = 50, size = 22})
    t.key = nil
    return Button(t)
end

MakeDialog{
    VPrelevelWindow{
        name = "prelevel", image = "images/prelevel_back", w = 800, h = 600,
        Label{key = "prelevel_title", x = 340, y = 30, w = 400, h = 40, size = 28, color = kSun},
        -- The prelude gives each window the group mark of BeginGroup, whatever its table says: the tabs are one
        -- group of radio buttons, which ends where Buy all begins the next.
        BeginGroup(),
        tab("toggle_upgrades_gameplay", 20, "Stations"),
        tab("toggle_upgrades_aesthetic", 115, "Looks"),
        tab("toggle_upgrades_player", 210, "You"),
        VUpgradeList{name = "upgrade_list", x = 10, y = 90, w = 310, h = 420, tick = 32},
        BeginGroup(),
        RDisableButton{
            name = "btn_buy", x = 20, y = 530, w = 90, h = 34, graphics = kSmallButton,
            Label{text = "Buy all", w = 90, h = 34, size = 16},
        },
        -- The money to spend, in a till's window whose digits roll to each new amount.
        Label{key = "prelevel_money", x = 115, y = 530, w = 85, h = 36, size = 22,
              flags = kHAlignRight + kVAlignCenter},
        KSplit9Image{image = "images/tutorial_box", x = 207, y = 530, w = 112, h = 36, x1 = 16, x2 = 16, y1 = 16,
                     y2 = 16},
        Label{text = "$", x = 217, y = 530, w = 20, h = 36, size = 22, color = kCocoa, flags = kVAlignCenter},
        VRegister{name = "money", x = 237, y = 530, w = 70, h = 36, numDigits = 5, context = "prelevel",
                  digit = {w = 14, h = 36, font = Font(22, kCocoa)}},
        button{name = "btn_map", key = "prelevel_back", x = 360, y = 530, cancel = true, command = function()
            Close()
            LeaveForTheMap()
        end},
        button{name = "btn_start", key = "prelevel_start", x = 580, y = 530, command = function()
            Close()
            CloseWindow()
        end},
    },
}
