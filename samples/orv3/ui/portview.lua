local port = _G[Player.portName]

local function across(y, fromX, toX)
    return {{fromX, y}, {(2 * fromX + toX) / 3, y - 8}, {(fromX + 2 * toX) / 3, y + 8}, {toX, y}}
end

local sprites = {
    -- Low enough to pass under the port's name.
    {image = "ports/cloud", path = across(84, -90, 890), time = 90000, layer = 1},
    {image = "ports/cloud", path = across(110, -90, 890), time = 140000, scale = 0.6, layer = 1},
    {image = "ports/gull", path = across(130, 830, -30), time = 16000, layer = 4},
    {image = "ports/gull", path = across(150, 830, -30), time = 19000, scale = 0.7, layer = 4},
    {image = "ports/boat", path = across(408, -60, 860), time = 50000, scale = 0.7, layer = 5},
    {image = "ports/boat", path = across(446, -60, 860), time = 32000, layer = 6},
}
for _, sprite in ipairs(port.sprites) do table.insert(sprites, sprite) end

-- The scene places and shows the child that has a building's name.
local tags = {}
for index, building in ipairs(port.buildings) do
    building.labely = 350
    tags[index] = Bitmap{name = building.name, image = "image/tag", Label{text = building.title, h = 28}}
end

MakeDialog{
    PortWindow{
        name = "port", w = 800, h = 600, background = "ports/" .. port.name .. "/background",
        port = {name = port.name, buildings = port.buildings, sprites = sprites},
        Group(tags),
        Label{name = "portname", text = GetString(port.name), x = 18, y = 8, w = 300, h = 44, size = 38, color = port.brightSky and kCocoa or kWhite, flags = kVAlignCenter},
    },
}
