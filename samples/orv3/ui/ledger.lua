-- The engine fills the children by their names.

local function whenInPort(action)
    return function()
        if not gTravelActive then action() end
    end
end

-- Escape on the map leads back to the port, as its Port button does.
local function viewButton(name, text, view, cancel)
    return PushButton{
        name = name, text = text, x = 674, y = 18, scale = 0.74, cancel = cancel,
        command = whenInPort(function() ShowView(view) end),
    }
end

local function display(factory, x)
    return DookieDropper{
        name = factory, x = x, y = 10, w = 76, h = 96,
        itemx = 20, itemy = 76, countx = 56, county = 76, ingredienty = 48, barHeight = 38,
        contents = "ShowTip('Cases made each week, and the supplies in store.')", yAbsolute = 410,
        Label{name = "count", x = 42, y = 66, w = 28, h = 20, size = 16, color = kCream},
    }
end

local function leave()
    Player:SaveGame()
    ShowView("mainmenu")
end

MakeDialog{
    name = "ledger",
    Rectangle{
        y = 490, w = 800, h = 110, swallow = true, invisible = true,
        Bitmap{image = "image/ledger"},
        Label{name = "money", y = 12, w = 196, h = 40, size = 34, color = kGold},
        Label{name = "day", y = 52, w = 196, color = kCream},
        Label{name = "score", y = 76, w = 196, size = 16, color = kCream},
        Label{name = "player", x = 208, y = 18, w = 200, size = 21, flags = kVAlignCenter},
        Label{name = "rank", x = 410, y = 18, w = 76, size = 16, flags = kHAlignRight + kVAlignCenter},
        Bitmap{name = "ledger_questgoals", x = 204, y = 50, image = "image/badge_button_indicator_incomplete"},
        Label{name = "questText", x = 246, y = 44, w = 242, h = 50, size = 17, flags = kVAlignCenter},
        display("factory", 508),
        display("roastery", 590),
        viewButton("port_map", "Map", "mapview"),
        viewButton("map_port", "Port", "portview", true),
        PushButton{name = "menu", text = "Menu", x = 674, y = 62, scale = 0.74, command = whenInPort(leave)},
    },
}
