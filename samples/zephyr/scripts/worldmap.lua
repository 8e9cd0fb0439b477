-- The map between story levels: a pin per place with its ten globes, and the trail to the next place. Back, or
-- Escape, returns to the menu without a level.

local function look(file)
    return {{file = file, anim = false, regX = 0, regY = 0}}
end

local function text(x, y, w, size, flags)
    return {x = x, y = y, w = w, h = 18, font = Font(size, kNight), flags = flags or 0}
end

-- A caption of the info box, beside the amount that the engine fills in.
local function caption(key, y)
    local t = text(10, y, 80, 14)
    t.label = key
    return t
end

local function pin(base, x, y, picture)
    local globeStyle = {
        assets = {cleared = look("map/globe_cleared"), mastered = look("map/globe_mastered"),
                  current = look("map/globe_current"), none = look("map/globe_none")},
        -- Shadowed, so that the number reads on every globe. Not outlined: a glow draws the number again in its
        -- plain blend, and the outline of each copy would cover the white of the one before.
        text = {label = {x = 0, y = 6, w = 30, h = 18, font = Font(14, kWhite), bold = true,
                         shadow = {1, 1, {0.04, 0.08, 0.13, 0.9}}}},
    }
    local globes = {}
    for index = 0, 9 do
        local column = rem(index, 5)
        globes["globe_" .. index] = {id = index, x = 60 + 34 * column, y = 195 + 34 * (index - column) / 5,
                                     style = globeStyle}
    end
    return {
        baseLevel = base, x = x, y = y, movey = -16,
        assets = {base = look(picture)},
        -- Outlined, as it stands on the sea or on land.
        text = {title = {x = -20, y = -22, w = 104, h = 18, font = Font(14, kWhite), bold = true,
                         outline = {{0.11, 0.2, 0.3}, 1}, label = "place_" .. LocationOfLevel(base)}},
        globes = globes,
        box = {x = -20, y = 150, w = 180, h = 96, x1 = 14, x2 = 14, y1 = 14, y2 = 14,
               assets = {background = look("map/infobox")},
               text = {level = text(10, 8, 160, 16), best = text(80, 30, 90, 14, kHAlignRight),
                       goal = text(80, 50, 90, 14, kHAlignRight), mastery = text(80, 70, 90, 14, kHAlignRight),
                       best_caption = caption("map_best", 30), goal_caption = caption("map_goal", 50),
                       mastery_caption = caption("map_mastery", 70)}},
    }
end

MakeDialog{
    Bitmap{
        image = "images/map_back",
        VWorldMap{
            name = "worldmap", w = 800, h = 600,
            pins = {iquitos = pin(1, 150, 330, "map/pin_iquitos"), grytviken = pin(11, 520, 90, "map/pin_grytviken")},
            paths = {
                iquitos_grytviken = {{x = 220, y = 320}, {x = 280, y = 280}, {x = 340, y = 240}, {x = 400, y = 200},
                                     {x = 460, y = 160}, {x = 510, y = 130}},
            },
            dot = {assets = {dot = look("map/dot")}},
        },
        MenuButton{name = "back", key = "map_back", x = 590, y = 540, close = true, cancel = true},
    },
}
