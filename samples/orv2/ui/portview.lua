-- A port: the harbour's buildings, the gulls, the company's sign over the quay, and fireworks on the first visit.

local port = gSim.port
-- Fireworks greet a ship that has just come in.
local firstVisit = gArrived
gArrived = false
SetMusicState("normal")
SetAmbient("sfx/seaside_loop.ogg")

MakeDialog{
    Port{
        name = "port", w = 800, h = 600, background = "ports/" .. port .. "_bg",
        function()
            hsqAddSprite{image = "ports/bank.png", x = 220, y = 395, labelx = 170, labely = 300,
                         contents = "MakeDialog{HSQWindow{w=180, h=40, color=kCream, Label{text=ByName('bank') .. ': draw $100', h=40, size=16}}}",
                         command = function() PlaySound("click") gSim.money = gSim.money + 100 SetLabel("money", gSim:Money()) end}
            hsqAddSprite{image = "ports/gull.xml", path = {{-40, 90}, {200, 40}, {600, 140}, {840, 70}}, time = 9000, scale = 1}
            hsqAddSprite{image = "ports/boat.png", x = 560, y = 430, far = 100, near = 500, farscale = 0.6, nearscale = 1.2}
            hsqAddSprite{image = ".LOGO", logo = gSim:LogoTable(), x = 570, y = 160}
            if firstVisit then StartFireworks() end
        end,
        Window{name = "buildinglabels", Window{name = "bank", Label{text = "Bank", w = 100, h = 24, color = kCream}}},
    },
    -- Dark plates under the words, which the bright sky and its clouds would wash out.
    Rectangle{name = "header", x = 10, y = 8, w = 250, h = 64, color = kShade},
    Rectangle{name = "purse", x = 580, y = 8, w = 210, h = 38, color = kShade},
    Label{name = "portname", text = GetString(port), x = 20, y = 10, w = 300, h = 34, size = 28, color = kCream,
          flags = kHAlignLeft + kVAlignCenter},
    Label{name = "date", text = gSim:Date(), x = 20, y = 44, w = 300, h = 24, size = 18, color = kGold,
          flags = kHAlignLeft + kVAlignCenter},
    Label{name = "money", text = gSim:Money(), x = 480, y = 10, w = 300, h = 34, size = 24, color = kCream,
          flags = kHAlignRight + kVAlignCenter},
    PushButton{name = "map", text = "Map", x = 620, y = 540, command = function() SwapToModal("ui/mapview.lua") end},
    PushButton{name = "menu", text = "Menu", x = 20, y = 540,
               command = function() gSim:SaveGame() SwapToModal("ui/mainmenu.lua") end},
}
