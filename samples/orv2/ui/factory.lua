-- A round at the chocolate works. The engine calls the four Minigame functions; the round waits for the first
-- ResumeMinigame.

-- The note lies on a panel of its own over the floor, shown only while it has something to say.
local function note(text)
    SetLabel("factory_note", text)
    EnableWindow("note_panel", text ~= "")
end

-- Each pause waits for the player to press Start again.
function MinigamePause() note("Paused: press Start to go on") end
function MinigameWarn() note("Mind the waste! Press Start to go on") end
function MinigameColor() note("One colour on a tray pays double. Press Start") end
function MinigameEnd(performance)
    gFactoryPerformance = performance
    if performance >= 0 then hsqLogScore(GetProduction() * 100, "", "") end
    note(performance < 0 and "The works shut down" or ("Performance " .. performance .. "%"))
    EnableWindow("again", true)
end

-- The note asks for Start only while the round waits for it.
local function start()
    ResumeMinigame()
    note("")
end

-- A new round waits for Start like the first, and the factory hid that button when it reset.
local function again()
    ResetMinigame()
    note("Press Start")
    EnableWindow("again", false)
    EnableWindow("go", true)
end

MakeDialog{
    Bitmap{image = "image/factory_floor"},
    FactoryGame{
        name = "factory", x = 0, y = 0, w = 800, h = 600, countdown = 2400, starttime = 30000, warn = true,
        colorWarn = true, product = {name = "bar", recipe = {bean = 1, milk = 1, sugar = 1}}, type = {name = "mixer"},
        colorcount = 2, traycount = 5, ingredientrate = 350, conveyortime = 1800, producttime = 2000,
        ingredientpath = {{-30, 470}, {120, 470}, {260, 470}, {380, 470}},
        productpath = {{690, 390}, {690, 440}, {690, 490}, {690, 545}},
        traypath = {{690, 299}, {690, 40}, {120, 40}, {120, 250}, {120, 420}, {690, 420}, {690, 299}},
        Text{name = "counter", x = 445, y = 472, w = 80, h = 40, font = Font(28), flags = kMiddle},
        Text{name = "timer", x = 545, y = 472, w = 80, h = 40, font = Font(28), flags = kMiddle},
        Text{name = "countdown", x = 250, y = 220, w = 300, h = 120, font = Font(90, kAmber), flags = kMiddle},
    },
    HSQWindow{name = "note_panel", x = 180, y = 150, w = 440, h = 44, color = kCream, frame = "image/frame",
              Label{name = "factory_note", text = "Press Start", x = 10, y = 7, w = 420, h = 30, size = 20}},
    Window{name = "information", x = 250, y = 220, w = 300, h = 160},
    -- Start, Pause and Again never show together, so they share one place.
    PushButton{name = "go", text = "Start", x = 20, y = 548, command = start},
    PushButton{name = "pause", text = "Pause", x = 20, y = 548, command = PauseMinigame},
    PushButton{name = "again", text = "Again", x = 20, y = 548, command = again},
    -- Under the counter, clear of the crate that the bars go into.
    PushButton{name = "leave", text = "Leave", x = 450, y = 548, cancel = true, close = true},
}
EnableWindow("pause", false)
EnableWindow("again", false)
