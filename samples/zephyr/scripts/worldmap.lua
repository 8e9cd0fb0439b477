-- The map between story levels: a pin per place with its ten globes, and the trail to the next place.

local function look(file)
    return {{file = file, anim = false, regX = 0, regY = 0}}
end

local function text(x, y, w, size)
    return {x = x, y = y, w = w, h = 18, font = Font(size, kNight), flags = 0}
end

local function pin(base, x, y, picture)
    local globeStyle = {
        assets = {cleared = look("map/globe_cleared"), mastered = look("map/globe_mastered"),
                  current = look("map/globe_current"), none = look("map/globe_none")},
        text = {label = {x = 0, y = 7, w = 30, h = 16, font = Font(12, kWhite)}},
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
        text = {title = {x = -20, y = -22, w = 104, h = 18, font = Font(14, kWhite), label = "#" .. LocationOfLevel(base)}},
        globes = globes,
        box = {x = -20, y = 150, w = 180, h = 96, x1 = 14, x2 = 14, y1 = 14, y2 = 14,
               assets = {background = look("map/infobox")},
               text = {level = text(10, 8, 160, 16), best = text(10, 30, 160, 14), goal = text(10, 50, 160, 14),
                       mastery = text(10, 70, 160, 14)}},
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
    },
}
