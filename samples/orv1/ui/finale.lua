-- The closing celebration: sweets thrown across the screen.
StartMusic("theme.ogg")
MakeDialog{
    Bitmap{
        image = "image/finale",
        Finale{name = "finale", w = 800, h = 600},
        Label{name = "cheer", text = "Sugarbrook is the sweetest town!", y = 40, h = 50, size = 34, color = kCocoa},
        PushButton{name = "done", text = "Done", x = kCenter, y = 540, close = true, cancel = true, default = true},
    },
}
