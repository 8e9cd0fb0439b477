-- The map: a trip in two legs, by boat and then by train. Each day ticks the game; the arrival books the fare. Rollovers
-- stay shut while the trip runs, and Travel is hidden until it is over, as a second click would start it again. Hold
-- and Go on show only while a trip runs, one at a time, as a hold before the trip would leave it standing at the start.

local methods = getmetatable(gSim).__index
function methods:TravelTick(destination)
    self.days = (self.days or 0) + 1
    UtilSetGlobalString("days", "Day " .. self.days .. (destination and (" - nearly in " .. destination) or ""))
end
function methods:ArriveAtPort(destination)
    UtilSetGlobalString("days", "Arrived in " .. destination)
    UtilEnableWindow("travel")
    UtilDisableWindow("hold")
    UtilDisableWindow("goon")
    self:AdjustMoney(-40, "dice_logloss")
    StartMusic("theme.ogg")
end
gShopItems = gShopItems or {}
gShopItems.hill = {text = "Hill Market: sugar and milk", hint = "Travel takes you there"}

local trip = {
    endName = "Hill Market",
    legs = {
        {vehicle = "boat", time = 2, path = {{150, 360}, {260, 345}, {360, 330}}},
        {vehicle = "train", time = 1.5, path = {{360, 330}, {460, 320}, {560, 300}, {600, 250}}},
    },
}

MakeDialog{
    Bitmap{
        image = "image/map",
        MapScreen{name = "map", w = 800, h = 600,
                  Bitmap{name = "home", image = "image/port_marker", x = 138, y = 348},
                  Bitmap{name = "hillmarker", image = "image/port_marker", x = 588, y = 238},
                  Rollover{name = "hill", target = "hill", x = 570, y = 220, w = 60, h = 60}},
        Label{name = "days", text = "Sugarbrook harbour", x = 20, y = 20, w = 500, h = 34, size = 26, color = kCocoa},
        PushButton{name = "travel", text = "Travel", x = 420, y = 540, command = function()
            gSim.days = 0
            UtilSetGlobalString("days", "Leaving Sugarbrook")
            UtilDisableWindow("travel")
            UtilEnableWindow("hold")
            AnimateTravel(trip)
        end},
        PushButton{name = "hold", text = "Hold", x = 40, y = 540, scale = 0.8, command = function()
            PauseTravel()
            UtilDisableWindow("hold")
            UtilEnableWindow("goon")
        end},
        PushButton{name = "goon", text = "Go on", x = 40, y = 540, scale = 0.8, command = function()
            ResumeTravel()
            UtilDisableWindow("goon")
            UtilEnableWindow("hold")
        end},
        PushButton{name = "back", text = "Back", x = 620, y = 540, close = true, cancel = true},
    },
}
UtilDisableWindow("hold")
UtilDisableWindow("goon")
