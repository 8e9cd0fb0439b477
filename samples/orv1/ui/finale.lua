-- The closing celebration: sweets thrown across the screen.
StartMusic("theme.ogg")
MakeDialog{
    Bitmap{
        image = "image/finale",
        Finale{name = "finale", w = 800, h = 600},
        -- On a plaque, as the sweets fly behind it.
        Panel{x = kCenter, y = 34, w = 600, h = 60, swallowmouse = false,
              Label{name = "cheer", text = "Sugarbrook is the sweetest town!", y = 5, h = 50, size = 34, color = kCocoa}},
        PushButton{name = "done", text = "Done", x = kCenter, y = 540, close = true, cancel = true, default = true},
    },
}
