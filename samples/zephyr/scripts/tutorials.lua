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
    -- The first level: every way a step can move on.
    intro = {
        modes = {0}, minlevel = 1, maxlevel = 1,
        trigger_type = "endless_start",
        skip = Button("tutorial_skip", 690, 560, "tut_skip"),
        steps = {
            -- Nothing to use and no time: a click anywhere goes on.
            Step(Box(200, 220, 400, 110, "tut_welcome")),
            Step(Box(60, 300, 330, 100, "tut_oven"), {trigger_objects = {{"oven", 1}}, skip = false}),
            -- The oven bakes while the shop runs, and is not to be touched meanwhile.
            Step(Box(60, 300, 330, 100, "tut_wait"), {
                trigger_objects = {{"oven", 2, action = false}}, pause = false, delay = 500,
            }),
            Step(Box(420, 300, 330, 100, "tut_serve"), {
                trigger_objects = {{"counter", 3}}, highlight_objects = {"oven"}, pause = false,
            }),
            -- At least a second and a half on show, and then only its own button goes on.
            Step(Box(200, 220, 400, 150, "tut_done"), {
                dim = false, duration = 1500,
                button = Button("tutorial_ok", 400, 330, "tut_ok"),
                trigger_objects = {{"tutorial_ok", 1}},
            }),
        },
    },

    -- The first customer of any mode, once: the box, and then the door alone with no box at all.
    customer = {
        modes = {0, 1, 2, 3}, tryonce = true,
        trigger_type = "customer_arrival", trigger_object = "customer_1",
        steps = {
            Step(Box(420, 60, 340, 100, "tut_customer"), {highlight_objects = {"door"}}),
            {w = 0, h = 0, highlight_objects = {"door"}, action_objects = {"door"}, clickAny = true, skip = false},
        },
    },

    -- Started by the pre-level window by name. Only the upgrade tabs take clicks; the upgrade list's frame is passed
    -- over, so that the buttons in it can be reached.
    tutorial_upgrades = {
        modes = {0}, minlevel = 4, window = "prelevel", pause = false,
        steps = {
            Step(Box(420, 420, 360, 120, "tut_upgrades"), {
                dim = false,
                trigger_objects = {{"tab_1", 1}, {"tab_2", 1}, {"tab_3", 1}, {"upgrade_frame", 4}, {"buy", 0}},
            }),
        },
    },

    -- Every endless game begins with a reminder.
    endless = {
        modes = {1, 2, 3}, repeatable = true, trigger_type = "endless_start",
        steps = {Step(Box(200, 240, 400, 100, "tut_welcome"), {delay = 1000})},
    },
}
