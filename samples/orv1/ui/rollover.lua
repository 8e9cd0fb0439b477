-- The popup of a shop-window rollover: the engine names the item in _rollover.
gRolloversShown = (gRolloversShown or 0) + 1
MakeDialog{
    Panel{x = 0, y = 0, w = 220, h = 70, swallowmouse = false,
          Label{name = "about", text = gShopItems[_rollover] or _rollover, y = 8, h = 30, size = 16},
          Label{name = "hint", text = "Click to buy", y = 36, h = 24, size = 14, color = kGold}},
}
