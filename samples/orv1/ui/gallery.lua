-- The town square: birds, clouds and a stream move about; the shop window has rollovers, and the doors lead to the
-- factory, the map, the credits, the finale, the hiscores and the options.

local doors = {
    {"factory", "Factory", "ui/factory.lua"},
    {"map", "Travel", "ui/map.lua"},
    {"credits", "Credits", "ui/credits.lua"},
    {"finale", "Finale", "ui/finale.lua"},
    {"hiscores", "Hiscores", "ui/hiscores.lua"},
    {"options", "Options", "ui/options.lua"},
}
local buttons = {}
for index, door in ipairs(doors) do
    local script = door[3]
    buttons[index] = PushButton{name = door[1], text = door[2], scale = 0.8, x = 640, y = 40 + 46 * index,
                                command = function() DoModal(script) end}
end
table.insert(buttons, PushButton{name = "back", text = "Back", scale = 0.8, x = 640, y = 40 + 46 * 7, close = true,
                                 cancel = true})

-- What a rollover's popup shows, and what a click on it does: a click buys what has a price, and nothing else.
gShopItems = {jar = {text = "A jar of cocoa drops, $12", price = 12}, box = {text = "A box of caramels, $30", price = 30}}

function DispatchRolloverClick()
    local item = gShopItems[_rollover]
    if not (item and item.price) then return end
    gSim:AdjustMoney(-item.price, "dice_logloss")
    gPurchases = (gPurchases or 0) + 1
    UpdateDynamicWindow("purchases")
end

MakeDialog{
    Bitmap{
        image = "image/gallery",
        SimpleAnimation{name = "clouds", image = "image/cloud", animx = -120, animy = 60, xtile = 320,
                        path = {{0, 0}, {320, 0}, time = 16000, loop = true}},
        SimpleAnimation{name = "flowers", image = "image/flower", animx = 20, animy = 540, xtile = 60, ytile = 6000},
        SimpleAnimation{name = "bird", anim = "image/bird", fps = 8, animx = 40, animy = 200,
                        path = {{0, 0}, {260, -60}, {520, 20}, time = 9000, loop = true}},
        SimpleAnimation{name = "gull", anim = "image/bird", fps = 6, random = true, animx = 560, animy = 150,
                        path = {{0, 0}, {-400, 40}, time = 12000, loop = true}},
        Frame{name = "window", x = 80, y = 300, w = 420, h = 200, color = {0.98, 0.94, 0.86, 0.9},
              Label{name = "shoptitle", text = "The shop window", y = 14, h = 30, size = 22},
              BitmapTint{name = "jarart", image = "image/shop_jar", x = 70, y = 60},
              BitmapTint{name = "boxart", image = "image/shop_box", x = 260, y = 75},
              Rollover{name = "jar", target = "jar", x = 60, y = 50, w = 90, h = 110, image = "jarart",
                       popupsound = "audio/sfx/ui_click.ogg", clicksound = "audio/sfx/money_earned.ogg"},
              Rollover{name = "box", target = "box", x = 250, y = 60, w = 110, h = 90, image = "boxart", hotSize = 60,
                       area = {{0, 0, 110, 90}}, clicksound = "audio/sfx/money_earned.ogg"}},
        DynamicWindow{name = "purchases", x = 140, y = 460, contents = "ui/purchases.lua"},
        XSellWindow{name = "othergames", x = 0, y = 0, w = 1, h = 1},
        Frame{name = "sign", x = 80, y = 40, w = 300, h = 70, hollow = true,
              Label{name = "money", text = "", y = 12, h = 46, size = 30, color = kCocoa}},
        Group(buttons),
    },
}
SetMoneyDisplay(gSim.money)
