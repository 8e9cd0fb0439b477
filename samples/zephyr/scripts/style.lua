-- The look of the game. Its screens are laid out for the font that its executable carries.

kNight = Color(20, 32, 60)
kSky = Color(120, 190, 230)
kWhite = Color(255, 255, 255)
kSun = Color(250, 200, 80)
kMiddle = kHAlignCenter + kVAlignCenter

function Font(size, color)
    return {"__DEFAULT", size, color or kWhite}
end

-- `text` is shown as it stands; a `key` is looked up in the strings.
function Label(t)
    t.label = t.key or "#" .. (t.text or "")
    t.w = t.w or kMax
    t.h = t.h or 40
    t.font = Font(t.size or 24, t.color)
    t.flags = kMiddle
    return Text(t)
end
