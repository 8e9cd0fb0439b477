-- The popup of a rollover: the engine names the item in _rollover. Only what has a price says that a click buys it.
-- The panel's frame lies around it, inside the popup.
gRolloversShown = (gRolloversShown or 0) + 1
local item = gShopItems[_rollover] or {text = _rollover}
MakeDialog{
    Window{w = 244, h = 94,
           Panel{x = 12, y = 12, w = 220, h = 70, swallowmouse = false,
                 Label{name = "about", text = item.text, y = 8, h = 30, size = 16},
                 Label{name = "hint", text = item.price and "Click to buy" or item.hint or "", y = 36, h = 24, size = 14,
                       color = kAmber}}},
}
