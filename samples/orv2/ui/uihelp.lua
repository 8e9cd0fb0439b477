-- The look of the game: colours, fonts and the widgets that every dialog is made of.

kCocoa = Color(61, 36, 25)
kCream = Color(251, 241, 220)
kGold = Color(243, 184, 65)
-- Gold darkened for words on the cream panels, where gold itself is too pale to read.
kAmber = Color(150, 90, 20)
-- Cocoa that lets the picture behind show through.
kShade = Color(61, 36, 25, 200)
kWhite = Color(255, 255, 255)
kMiddle = kHAlignCenter + kVAlignCenter
-- Buttons hand their sound to the engine as a file, not as a name of the game's sounds.
kClick = "sfx/click.ogg"

function Font(size, color)
    return {"fonts/fertigo.mvec", size, color or kCocoa}
end

local function withDefaults(t, defaults)
    for key, value in pairs(defaults) do
        if t[key] == nil then t[key] = value end
    end
    return t
end

-- `text` is shown as it stands.
function Label(t)
    t.label = "#" .. (t.text or "")
    return Text(withDefaults(t, {w = kMax, h = 24, font = Font(t.size or 19, t.color), flags = kMiddle}))
end

function PushButton(t)
    local scale = t.scale or 1
    t[1] = Label{name = "label", text = t.text, w = 160 * scale, h = 40 * scale, size = 20 * scale, color = kWhite}
    return Button(withDefaults(t, {sound = kClick, graphics = {"image/button_up", "image/button_down", "image/button_over"}}))
end

function ToggleButton(t)
    t[1] = Label{name = "label", text = t.text, w = 100, h = 32, size = 17, color = kWhite}
    return Button(withDefaults(t, {type = kToggle, sound = kClick,
        graphics = {"image/toggle_up", "image/toggle_down", "image/toggle_over", "image/toggle_on"}}))
end

function Panel(t)
    if t.title then table.insert(t, 1, Label{name = "title", text = t.title, y = 6, h = 36, size = 28}) end
    return HSQWindow(withDefaults(t, {x = kCenter, y = kCenter, color = kCream, frame = "image/frame", swallowmouse = true}))
end

-- A panel in the middle of the screen, with whatever is behind it dimmed.
function Dialog(t)
    MakeDialog{Rectangle{w = 800, h = 600, color = Color(20, 10, 25, 130), Panel(t)}}
end

-- A slider of the logo editor, with its caption.
function LogoSlider(name, text, x, y)
    return Window{
        x = x, y = y, w = 220, h = 34,
        Label{text = text, x = 0, y = 0, w = 90, h = 30, size = 15, flags = kHAlignLeft + kVAlignCenter},
        Slider{name = name, x = 92, y = 5, w = 120, h = 24, railmid = "image/slider_rail", sliderimage = "image/slider_knob"},
    }
end

-- The name of a building, as its popup shows it.
function ByName(name)
    return string.upper(string.sub(name, 1, 1)) .. string.sub(name, 2)
end
