-- The people behind the company, page after page.
MakeDialog{
    Rectangle{w = 800, h = 600, color = kCocoa,
        Credits{name = "credits", x = 100, y = 60, w = 600, h = 440, font = "fonts/fertigo.mvec",
                colorName = {1, 0.95, 0.86}, colorHeader = {0.95, 0.72, 0.25}, sizeName = 22, sizeHeader = 36},
        PushButton{name = "back", text = "Back", x = kCenter, y = 530, cancel = true, close = true}},
}
