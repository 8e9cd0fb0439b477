-- The look of the game: colours, fonts and the widgets that every dialog is made of.

kCocoa = Color(61, 36, 25)
kCream = Color(251, 241, 220)
kGold = Color(243, 184, 65)
-- The gold of texts, dark enough to read on cream and on the light scenes.
kAmber = Color(110, 58, 6)
kWhite = Color(255, 255, 255)
kMiddle = kHAlignCenter + kVAlignCenter
-- A button's sound is the file that it plays, not a sound name.
kClickSound = "audio/sfx/ui_click.ogg"

function Font(size, color)
    return {"fonts/fertigo.mvec", size, color or kCocoa}
end

local function withDefaults(t, defaults)
    for key, value in pairs(defaults) do
        if t[key] == nil then t[key] = value end
    end
    return t
end

-- `text` is shown as it stands; a `label` would be a key of strings.xml.
function Label(t)
    t.label = "#" .. (t.text or "")
    return Text(withDefaults(t, {w = kMax, h = 24, font = Font(t.size or 19, t.color), flags = kMiddle}))
end

-- `textname` names the button's text, so that a script can change it; it is "label" by default.
-- A toggle (`type = 1`) that is on shows the pressed look, also under the mouse, so that a click shows its change at
-- once.
kButtonGraphics = {"image/button_up", "image/button_down", "image/button_over"}
kToggleGraphics = {"image/button_up", "image/button_down", "image/button_over", "image/button_down"}

function PushButton(t)
    local scale = t.scale or 1
    t[1] = Label{name = t.textname or "label", text = t.text, w = 160 * scale, h = 40 * scale, size = 20 * scale, color = kWhite}
    return Button(withDefaults(t, {
        sound = kClickSound, graphics = t.type == 1 and kToggleGraphics or kButtonGraphics,
    }))
end

function ArrowButton(t)
    return Button(withDefaults(t, {
        sound = kClickSound, graphics = {"image/arrow_up", "image/arrow_down", "image/arrow_over"},
    }))
end

-- Closes its dialog, and answers Enter and Escape.
function DoneButton(text)
    return PushButton{name = "done", text = text, x = kCenter, y = kMax - 48, close = true, default = true, cancel = true}
end

function Panel(t)
    if t.title then table.insert(t, 1, Label{name = "title", text = t.title, y = 4, h = 36, size = 30}) end
    return HSQWindow(withDefaults(t, {x = kCenter, y = kCenter, color = kCream, frame = "image/frame", swallowmouse = true}))
end

-- A panel in the middle of the screen, with whatever is behind it dimmed.
function Dialog(t)
    MakeDialog{Rectangle{w = 800, h = 600, color = Color(20, 10, 25, 130), Panel(t)}}
end

function ShowTip(text)
    MakeDialog{Window{w = 224, h = 76, Panel{x = 12, y = 12, w = 200, h = 52, swallowmouse = false, Label{text = text, h = 52, size = 17}}}}
end

function Tell(title, text)
    DisplayDialog{"ui/message.lua", title = title, text = text}
end
