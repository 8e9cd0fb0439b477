-- The tutorials of the shop floor, by name. The shop floor reads this table once per shop window; each entry that is
-- a table is a tutorial. Its steps are shown one at a time over the shop: the rest of the shop is dimmed, and only
-- what a step names may be used.
--
-- Objects of a step: `highlight_objects` stay bright; `action_objects` stay bright and may be used;
-- `trigger_objects` are {name, code, action = false to keep it from being used}, where the code says what moves the
-- tutorial on: 1 a click on it, 2 the end of its wait, 3 its use, 0 nothing; 4 passes over the window of that name.

local function Box(x, y, w, h, key)
    return {
        x = x, y = y, w = w, h = h, x1 = 16, x2 = 16, y1 = 16, y2 = 16,
        assets = {background = {{file = "images/tutorial_box.png", anim = false}}},
        label = key, font = Font(18, kNight), flags = kMiddle, margin = {14, 10, 14, 10},
    }
end

local function Button(name, x, y, key)
    return {
        name = name, x = x, y = y,
        assets = {face = {
            {file = "images/button_up.png", anim = false},
            {state = "over", file = "images/button_over.png", anim = false},
        }},
        text = {label = {label = key, x = -100, y = -25, w = 200, h = 50, font = Font(22), flags = kMiddle}},
    }
end

local function Step(box, rules)
    for key, value in pairs(rules or {}) do box[key] = value end
    return box
end

return {
    -- The first story levels: every way a step can move on that the shop floor can show without its play.
    intro = {
        modes = {0}, minlevel = 1, maxlevel = 5,
        trigger_type = "endless_start",
        skip = Button("tutorial_skip", 690, 565, "tut_skip"),
        steps = {
            -- Its own button goes on. A step that any click moves on would take the first click on Leave too.
            Step(Box(200, 215, 400, 140, "tut_welcome"), {
                margin = {14, 10, 14, 60},
                button = Button("tutorial_next", 200, 105, "tut_next"),
                trigger_objects = {{"tutorial_next", 1}},
            }),
            Step(Box(200, 130, 400, 100, "tut_sign"), {trigger_objects = {{"shop_sign", 1}}, skip = false}),
            -- The counter is dimmed until here; the sign stays usable but no longer moves the tutorial on.
            Step(Box(200, 280, 400, 100, "tut_counter"), {
                trigger_objects = {{"counter", 1}, {"shop_sign", 0}}, delay = 500,
            }),
            -- No box at all: the counter alone stays bright until a click anywhere, Leave's included.
            {w = 0, h = 0, highlight_objects = {"counter"}, skip = false},
            -- At least a second and a half on show, and then only its own button goes on.
            Step(Box(200, 200, 400, 150, "tut_done"), {
                dim = false, duration = 1500, margin = {14, 10, 14, 60},
                button = Button("tutorial_ok", 200, 115, "tut_ok"),
                trigger_objects = {{"tutorial_ok", 1}},
            }),
        },
    },

    -- The first customer of any mode, once: waiting at the counter, serving there, and the sign alone with no box.
    customer = {
        modes = {0, 1, 2, 3}, tryonce = true, window = "shop",
        trigger_type = "customer_arrival", trigger_object = "customer_1",
        steps = {
            Step(Box(200, 280, 400, 100, "tut_wait"), {
                trigger_objects = {{"counter", 2, action = false}, {"leave", 4}}, pause = false,
            }),
            Step(Box(200, 280, 400, 100, "tut_serve"), {trigger_objects = {{"counter", 3}}, pause = false}),
            {w = 0, h = 0, highlight_objects = {"shop_sign"}, action_objects = {"shop_sign"}, clickAny = true},
        },
    },

    -- Started by the pre-level window by name. Only the tabs, the list, Buy all, Start and Back take clicks there; a
    -- tab, Start or Back ends it.
    tutorial_upgrades = {
        modes = {0}, minlevel = 4, window = "prelevel", pause = false,
        steps = {
            Step(Box(420, 405, 360, 115, "tut_upgrades"), {
                dim = false,
                -- A tab's press ends it; the list and the buttons stay in use meanwhile.
                trigger_objects = {{"toggle_upgrades_gameplay", 1}, {"toggle_upgrades_aesthetic", 1},
                                   {"toggle_upgrades_player", 1}, {"btn_start", 1}, {"btn_map", 1},
                                   {"upgrade_list", 3}, {"btn_buy", 3}},
            }),
        },
    },

    -- Every endless game begins with a reminder.
    endless = {
        modes = {1, 2, 3}, repeatable = true, trigger_type = "endless_start",
        steps = {Step(Box(200, 240, 400, 100, "tut_again"), {delay = 1000})},
    },
}
