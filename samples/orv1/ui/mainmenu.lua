-- The first screen: the company sign, the money and a door to every scene.

-- The mode button names the mode that it goes to; "modelabel" names the one being played.
local function otherMode()
    return hsutil.Mode() == "empire" and "Free play" or "Story"
end

local function showMode()
    UtilSetGlobalString("modelabel", hsutil.Mode() == "empire" and "Story" or "Free play")
    UtilSetGlobalString("modetext", otherMode())
end

local entries = {
    {"dice", "Dice", function() DoModal("ui/dice.lua") end},
    {"players", "Players", function()
        hsutil.SaveGame()
        DoModal("ui/players.lua")
        hsutil.ResumeMode()
        hsutil.LoadGame()
        UtilSetGlobalString("greeting", "Welcome, " .. GetCurrentUserName())
        showMode()
    end},
    {"mode", otherMode(), function()
        local toStory = hsutil.Mode() ~= "empire"
        if not toStory then gSim.freePlay = true end
        hsutil.SaveGame()
        hsutil.SetMode(toStory and "empire" or "free")
        hsutil.LoadGame()
        if toStory then
            gSim.freePlay = nil
            hsutil.SaveGame()
        end
        showMode()
    end, "modetext"},
    {"earn", "Sell sweets", function()
        gSim:AdjustMoney(250, "dice_logwin")
        UtilPulseImage("star", 10)
    end},
    {"town", "Town square", function() DoModal("ui/gallery.lua") SetMoneyDisplay(gSim.money) end},
    {"quit", "Quit", QuitGame},
}
local buttons = {}
for index, entry in ipairs(entries) do
    -- Escape asks, as Quit does, whether the player leaves.
    buttons[index] = PushButton{name = entry[1], text = entry[2], command = entry[3], textname = entry[4], x = 600,
                                y = 100 + 56 * index, cancel = entry[1] == "quit"}
end

MakeDialog{
    Bitmap{
        image = "image/title",
        Logo{name = "sign", x = 60, y = 120, w = 350, h = 200, text = "Sugarbrook Sweets", font = "fonts/fertigo.mvec",
             fontSize = 34, textY = 20, textH = 60, gx = 130, gy = 92, fontColor = {0.98, 0.94, 0.86, 1}},
        -- Wide enough for a name of sixteen letters, centred over the sign.
        Label{name = "greeting", text = "Welcome, " .. GetCurrentUserName(), x = 10, y = 70, w = 450, h = 36, size = 24},
        -- On a plaque of their own, as the hills behind them are too dark in one place and too light in another.
        Panel{name = "purse", x = 60, y = 336, w = 350, h = 76, swallowmouse = false,
              Label{name = "money", text = "", y = 6, h = 40, size = 32, color = kAmber},
              Label{name = "modelabel", text = hsutil.Mode() == "empire" and "Story" or "Free play", y = 44, h = 24}},
        BitmapTint{name = "star", image = "image/star", x = 420, y = 330},
        Group(buttons),
    },
}
SetMoneyDisplay(gSim.money)
