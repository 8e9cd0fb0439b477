-- The help book: ten pages, a title above them, a page counter and the buttons that turn the pages.

local pages = {SelectLayer(-1),
    Label{name = "txt_page", text = "", y = 310, h = 30, size = 20},
    MenuButton{name = "btn_back", key = "help_back", small = true, x = 110, y = 305, switchable = true},
    MenuButton{name = "btn_next", key = "help_next", small = true, x = 350, y = 305, switchable = true}}
for page = 0, 9 do
    table.insert(pages, SelectLayer(page))
    table.insert(pages, Label{name = "page" .. page, key = "help_page_" .. page, x = 20, y = 20, w = 560, h = 270,
        size = 24, flags = kHAlignCenter})
end
pages.name, pages.x, pages.y, pages.w, pages.h = "help", 100, 150, 600, 360

MakeDialog{
    Screen{
        Label{name = "txt_title", text = "", y = 95, size = 34, color = kSun},
        VHelpWindow(pages),
        MenuButton{name = "done", key = "menu_done", x = kCenter, y = 530, close = true, cancel = true},
    },
}
SetPage(0)
