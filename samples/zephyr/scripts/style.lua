-- The look of the game. Its screens are laid out for the font that its executable carries.

kNight = Color(20, 32, 60)
kSky = Color(120, 190, 230)
kWhite = Color(255, 255, 255)
kSun = Color(250, 200, 80)
kCocoa = Color(61, 36, 25)
kMiddle = kHAlignCenter + kVAlignCenter

kButtonLooks = {"images/button_up", "images/button_down", "images/button_over"}
kSmallLooks = {"images/small_up", "images/small_down", "images/small_over"}
kCheckLooks = {"images/check_off", "images/check_on", "images/check_off", "images/check_on"}
kSlotLooks = {"images/slot_up", "images/slot_on", "images/slot_over", "images/slot_on"}

function Font(size, color)
    return {"__DEFAULT", size, color or kWhite}
end

-- `text` is shown as it stands; a `key` is looked up in the strings.
-- A game string with a player's name in it. The name goes in after the string is made: passed in, a name that begins
-- with "%" would be read as a reference to another string, and one that holds "%name%" would bring that string in.
function TextWithName(key, name)
    return (string.gsub(GetString(key, "\1"), "\1", function() return name end))
end

function Label(t)
    t.label = t.key or "#" .. (t.text or "")
    t.w = t.w or kMax
    t.h = t.h or 40
    t.font = Font(t.size or 24, t.color)
    t.flags = t.flags or kMiddle
    return Text(t)
end

-- A push button takes three looks from `graphics`; the fourth layer, which a switched-off RDisableButton shows, has
-- its look as a child of that layer.
function OffLook(t, image)
    table.insert(t, SelectLayer(3))
    table.insert(t, Bitmap{name = "image_off", image = image})
    table.insert(t, SelectLayer(kAllLayers))
end

-- A button with its caption; `small` gives the narrow look, and `switchable` a button that can be switched off,
-- which then greys. Every button clicks.
function MenuButton(t)
    local w, h = 200, 50
    if t.small then w, h = 140, 40 end
    t.w, t.h = w, h
    t.sound = "sfx/click.ogg"
    t.graphics = t.small and kSmallLooks or kButtonLooks
    if t.switchable then OffLook(t, "images/small_off") end
    table.insert(t, Label{name = "label", key = t.key, text = t.text, w = w, h = h, size = t.small and 20 or 24})
    local make = t.switchable and RDisableButton or Button
    t.key, t.text, t.small, t.switchable = nil, nil, nil, nil
    return make(t)
end

-- A check box with its caption to the right.
function CheckBox(t)
    t.type = 1
    t.w, t.h = 260, 32
    t.sound = "sfx/click.ogg"
    t.graphics = kCheckLooks
    table.insert(t, Label{name = "label", key = t.key, x = 40, w = 220, h = 32, size = 22, flags = kVAlignCenter})
    t.key = nil
    return Button(t)
end

-- A screen of its own: the sky, a panel and a title, from the strings (`title`) or as it stands (`titleText`).
function Screen(t)
    local screen = {image = "images/menu_back",
        Bitmap{image = "images/panel", x = 100, y = 80},
        Label{name = "title", key = t.title, text = t.titleText, y = 95, size = 34, color = kSun}}
    for _, part in ipairs(t) do table.insert(screen, part) end
    return Bitmap(screen)
end
