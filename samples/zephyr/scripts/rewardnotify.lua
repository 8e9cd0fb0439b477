-- The pop-up that announces new achievements. The engine fills in one row per achievement and slides it in from the
-- right; it finds the pop-up by its name. One row keeps above the main menu's title.

local function Box(file, t)
    t.x1, t.x2, t.y1, t.y2 = 16, 16, 16, 16
    t.assets = {background = {{file = file, anim = false}}}
    return t
end

MakeDialog{
    VRewardNotify{
        name = "reward_notify", x = 480, y = 0, w = 320, h = 70,
        transition = 400, duration = 4000, spacing = 6,
        background = Box("images/reward_panel.png", {x = 320, w = 310, h = 80}),
        item = Box("images/reward_row.png", {
            x = 10, y = 6, w = 290,
            text = {
                header = {x = 64, y = 8, w = 214, h = 22, font = Font(20, kSun), flags = kHAlignLeft},
                description = {x = 64, y = 30, w = 214, h = 40, font = Font(14), flags = kHAlignLeft},
            },
            children = {
                icon = {x = 32, assets = {icon = {
                    {state = "default", file = "images/medal_default.png", anim = false},
                    {state = "first flight", file = "images/medal_firstflight.png", anim = false},
                }}},
            },
        }),
    },
}
