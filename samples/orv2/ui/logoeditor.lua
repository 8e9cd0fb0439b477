-- The company's logo: sliders for the pictures, the text and its colour, toggles for its style.

-- The preview follows the name as it is typed, so that a size too large for the sign shows before Done.
local function showText()
    SetLogoText(GetLabel("logotext"))
end

local function done()
    showText()
    gSim.logo = GetLogoString()
    gSim:SaveGame()
    CloseWindow("ok")
end

local sliders = {
    {"background", "Background"}, {"graphic", "Picture"}, {"logoscale", "Size"}, {"logorotate", "Turn"},
    {"logoalpha", "Opacity"}, {"logox", "Across"}, {"logoy", "Down"}, {"font", "Font"}, {"textsize", "Text size"},
    {"textalpha", "Text opacity"}, {"tColorH", "Hue"}, {"tColorS", "Saturation"}, {"tColorV", "Brightness"},
    {"textx", "Text across"}, {"texty", "Text down"},
}
local rows = {}
for index, slider in ipairs(sliders) do
    local column = index > 8 and 1 or 0
    local row = index > 8 and index - 9 or index - 1
    table.insert(rows, LogoSlider(slider[1], slider[2], 20 + column * 230, 250 + row * 36))
end

Dialog{
    name = "designer", w = 700, h = 580,
    LogoEditor{
        name = "editor", x = 0, y = 40, w = 700, h = 540, logox = 175, logoy = 0, logo = gSim:LogoTable(),
        itemsAllowed = {"cocoa"},
        Group(rows),
        Rectangle{x = 480, y = 250, w = 200, h = 34, color = kWhite,
            TextEdit{name = "logotext", w = 200, h = 34, font = Font(20), flags = kMiddle, length = 20, utf8 = true,
                     ignore = "<>", onkey = showText}},
        ToggleButton{name = "bold", text = "Bold", x = 480, y = 300, command = ToggleBold},
        ToggleButton{name = "italic", text = "Italic", x = 585, y = 300, command = ToggleItalic},
        ToggleButton{name = "outline", text = "Outline", x = 480, y = 340, command = ToggleOutline},
        PushButton{name = "random", text = "Surprise me", scale = 0.75, x = 480, y = 390, command = RandomizeLogo},
        PushButton{name = "cancel", text = "Cancel", x = 500, y = kMax - 108, cancel = true, close = true},
        PushButton{name = "done", text = "Done", x = 500, y = kMax - 56, default = true, command = done},
    },
}
SetLabel("logotext", gSim:LogoTable().t or "")
