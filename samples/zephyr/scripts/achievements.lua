-- A switch for each achievement, for trying the trophies out: on earns it, off takes it back. A switch is its whole
-- row, so that a click on its words switches it as a click on its box does.

local function look(file)
    return {file = file, anim = false, regX = 0, regY = 0}
end

local box = {look("images/tick_row_off.png"), look("images/tick_row_on.png"), look("images/tick_row_over.png"),
    look("images/tick_row_on_over.png")}
box[2].state, box[3].state, box[4].state = "on", "over", "on_over"

MakeDialog{
    Screen{title = "achievements_title"},
    VChooseAchievements{
        name = "achievements", x = 120, y = 140, w = 560, h = 300,
        checkstyle = {
            sound = "sfx/click.ogg",
            assets = {box = box},
            text = {label = {x = 30, y = 0, w = 200, h = 22, flags = 4, font = Font(18, kWhite)}},
        },
        RScrollable{name = "scroller", w = 560, h = 240,
            VSpriteWindow{name = "sprite_window", w = 560, h = 240}},
        MenuButton{name = "btn_acquire", key = "achievements_all", small = true, x = 0, y = 260},
        MenuButton{name = "btn_release", key = "achievements_none", small = true, x = 210, y = 260},
        MenuButton{name = "btn_notify", key = "achievements_show", small = true, x = 420, y = 260},
    },
    MenuButton{name = "done", key = "menu_done", x = kCenter, y = 530, close = true, cancel = true},
}
