if Player.factories.roastery then Player.rank = 3 end
local weeks = Player.time
LogScore(Floor(Player.money / weeks), Player.rank .. "-" .. weeks .. "-" .. Player.money, "")

MakeDialog{
    Rectangle{
        w = 800, h = 600, color = Color(12, 8, 40, 215),
        FireworksWindow{x = 225, w = 575, h = 490},
        Label{text = "The whole harbour cheers, " .. GetCurrentUserName() .. "!", y = 390, h = 40, size = 30, color = kCream},
        PushButton{name = "done", text = "Hiscores", x = kCenter, y = 440, default = true, cancel = true, command = function()
            StopFireworks()
            SwapToModal("ui/hiscores.lua")
        end},
    },
}
StartFireworks()
