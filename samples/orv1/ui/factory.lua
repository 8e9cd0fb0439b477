-- The sweet factory: shoot each ingredient into a tray on the wheel before the minute is up. The keeper tells the
-- verdict; Escape pauses, and Escape again goes on.

-- The keeper answers the first miss in her own panel, which pauses the round until the player goes on.
local remarkShown = false
-- The round has begun, and the pause in force has been seen here. The engine pauses on Escape and on losing the
-- foreground by itself, and its button's text is the one sign of it: "pause_label" reads "Go on" while paused.
local started = false
local pauseSeen = false

local function isPaused()
    return GetLabel("pause_label") == GetString("resume")
end

local function goOn()
    if remarkShown then
        remarkShown = false
        UtilDisableWindow("remark")
        UtilDisableWindow("keeper")
        UtilSetGlobalString("chartext", "")
    end
    TogglePause()
    pauseSeen = isPaused()
end

-- The keeper's text is emptied while a round runs; the engine writes her verdict there when the round is over.
local function isOver()
    return started and not remarkShown and GetLabel("chartext") ~= ""
end

-- Escape reaches the engine first, which pauses a running round; so a pause that was not here before this Escape is
-- the Escape's own, and one that was is ended by it. Before the round begins, and after the verdict, Escape leaves.
local bookRound
local function escape()
    if isOver() then
        bookRound()
        CloseWindow()
    elseif not started then
        CloseWindow()
    elseif isPaused() then
        if pauseSeen then goOn() else pauseSeen = true end
    end
end

-- A score's free text is "<rank>-<sweets>-<takings>", which the hiscores show through score_info_format.
local function scoreText(count)
    local rank = count >= 20 and 3 or count >= 8 and 2 or 1
    return rank .. "-" .. count .. "-" .. count * 10
end

-- A finished round is booked once, whether Again or Leave follows it: its score goes to the hiscores and its takings
-- to the money.
local booked = false
function bookRound()
    if booked then return end
    booked = true
    local count = GetProductCount()
    LogScore(count * 100, scoreText(count))
    gSim:AdjustMoney(count * 10, "dice_logwin")
end

LCharacter = LCharacter or {}
function LCharacter:ByName(name)
    return {UIModalSpecial = function(self, text)
        UtilSetGlobalString("chartext", text)
        UtilEnableWindow("keeper")
        UtilDisableWindow("gamestart")
        UtilEnableWindow("remark")
        remarkShown = true
        pauseSeen = true
    end}
end

local function button(t)
    t.scale = 0.8
    return PushButton(t)
end

MakeDialog{
    Bitmap{
        image = "image/factory",
        FactoryGame{
            name = "factory", character = "Miss Hollis", port = "brook", prodname = "milkbar", firstMiss = true,
            type = {trayCount = 6, ingredientRate = 350, speedup = 1.1, startspeed = 1.0, maxspeed = 8.0},
            recipe = {cocoa = 2, milk = 1},
            Label{name = "timer", text = "1:00", x = 616, y = 52, w = 170, h = 34, size = 30, color = kCocoa},
            Label{name = "counter", text = "0", x = 616, y = 88, w = 170, h = 30, size = 26, color = kAmber},
            -- Under the clock, where nothing of the machine lies behind it.
            Label{name = "countdown", text = "3", x = 616, y = 118, w = 170, h = 60, size = 52, color = kAmber},
            Button{name = "pause", x = 640, y = 8, graphics = {"image/button_up", "image/button_down", "image/button_over"},
                   command = goOn,
                   Label{name = "pause_label", text = "Pause", w = 160, h = 40, size = 20, color = kWhite}},
            Panel{name = "paused", x = 150, y = 240, w = 300, h = 110, swallowmouse = false,
                  Label{text = "Paused", y = 14, h = 40, size = 30},
                  Label{text = "Press Escape or Go on", y = 60, h = 30, size = 16}},
            -- Answers Escape alone; it has no picture and no size to click.
            Button{name = "escape", w = 0, h = 0, cancel = true, command = escape},
            Panel{name = "keeper", x = 90, y = 160, w = 420, h = 280,
                  Label{text = "Miss Hollis", y = 12, h = 36, size = 26},
                  Label{name = "chartext", text = "Fill every tray: two of cocoa and one of milk.", x = 20, y = 56,
                        w = 380, h = 120, size = 20},
                  Window{name = "gamestart", y = 190, w = 420, h = 60,
                         button{name = "start", text = "Start", x = 40, y = 0, command = function()
                             started = true
                             UtilSetGlobalString("chartext", "")
                             UtilEnableWindow("pause")
                             StartGame()
                         end},
                         button{name = "notnow", text = "Leave", x = 250, y = 0, close = true}},
                  Window{name = "remark", y = 190, w = 420, h = 60,
                         button{name = "goon", text = "Go on", x = kCenter, y = 0, command = goOn}},
                  Window{name = "gameend", y = 190, w = 420, h = 60,
                         button{name = "again", text = "Again", x = 40, y = 0, command = function()
                             bookRound()
                             remarkShown = false
                             UtilDisableWindow("remark")
                             UtilSetGlobalString("chartext", "")
                             RestartGame()
                             booked, pauseSeen = false, false
                         end},
                         button{name = "leave", text = "Leave", x = 250, y = 0, close = true, command = bookRound}}},
            Window{name = "finished", w = 1, h = 1},
        },
    },
}
UtilDisableWindow("remark")
-- Pause has nothing to hold until the round begins.
UtilDisableWindow("pause")
