-- The trophy case: a medal for each achievement, dim until it is earned, under a lid that flies off. A medal reads
-- whether it is earned when it is made, so the case is made again, without its lid, after the achievements change.

local function medal(file, x, y, achievement)
    return {name = achievement, x = x, y = y, assets = {medal = {{file = file, anim = false}}},
        boxX = x - 60, boxY = y + 50}
end

MakeDialog{
    Screen{title = "rewards_title"},
    VRewardsWindow{
        name = "rewards", x = 140, y = 150, w = 520, h = 300,
        box_top = not gCaseOpened and
            {x = 0, y = 0, assets = {lid = {{file = "images/case_lid.png", anim = false, regX = 0, regY = 0}}}} or nil,
        rewards = {
            style = {
                box = {w = 200, h = 80, x1 = 12, x2 = 12, y1 = 12, y2 = 12,
                    assets = {background = {{file = "images/tip_box.png", anim = false, regX = 0, regY = 0}}}},
                headerStyle = {x = 10, y = 8, w = 180, h = 24, font = Font(18, kCocoa)},
                contentStyle = {x = 10, w = 180, h = 50, font = Font(14, kCocoa)},
            },
            reward_first = medal("images/medal_bronze.png", 110, 90, "first flight"),
            reward_frequent = medal("images/medal_silver.png", 260, 90, "frequent flyer"),
            reward_explorer = medal("images/medal_gold.png", 410, 90, "explorer"),
        },
    },
    -- Both inside the panel, and wide enough for their words.
    MenuButton{name = "achievements", key = "achievements_title", x = 180, y = 455,
        command = function()
            DoModal("scripts/achievements.lua")
            gCaseOpened = true
            SwapToModal("scripts/rewards.lua")
        end},
    MenuButton{name = "done", key = "menu_done", x = 420, y = 455, close = true, cancel = true},
}
gCaseOpened = nil
RewardWindowReady()
