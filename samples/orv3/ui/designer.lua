local kLayerNames = {"Shape", "Topping", "Jewel", "Cup"}
local kTints = {
    Color(130, 78, 48), Color(255, 236, 205), Color(243, 184, 65), Color(47, 143, 147), Color(226, 98, 74),
    Color(90, 52, 36),
}
-- The design is the player's, kept from one visit to the next: layer<n> is the option, tint<n> the colour.
if not Player.design then
    Player.design = {layer1 = 0, layer2 = 0, layer3 = 0, layer4 = 0, tint1 = 1, tint2 = 2, tint3 = 3, tint4 = 4}
end
local design = Player.design

local function paint(layer, tint)
    design["tint" .. layer] = tint
    local color = kTints[Mod(tint - 1, table.getn(kTints)) + 1]
    BTSetTint("display_layer" .. layer - 1, color)
    SetRectangleColor("swatch" .. layer, color)
end

-- A layer that shows nothing has no colour either.
local function showSwatch(layer)
    EnableWindow("swatch" .. layer, GetLayerImage(layer - 1) ~= "")
end

-- The engine says which image a layer shows, not which option: the options are tried until one shows it. The
-- option of no image is the last of its layer.
local function optionShowing(layer, image)
    if image == "" then return SetLayer(layer - 1, -1) end
    for option = 0, 63 do
        if SetLayer(layer - 1, option) ~= option then break end
        if GetLayerImage(layer - 1) == image then return option end
    end
    return SetLayer(layer - 1, 0)
end

-- The engine's random design calls this for every layer that it changed; layers count from 1 here.
function SetRecipeTint(layer, tint)
    paint(layer, tint)
    design["layer" .. layer] = optionShowing(layer, GetLayerImage(layer - 1))
    showSwatch(layer)
end

local function stepButton(layer, x, step)
    return ArrowButton{
        name = (step > 0 and "next" or "previous") .. layer, x = x, y = 20 + 42 * layer, hflip = step < 0,
        command = function()
            design["layer" .. layer] = SetLayer(layer - 1, design["layer" .. layer] + step)
            showSwatch(layer)
        end,
    }
end

local designer = {w = 460, h = 300, Rectangle{x = 30, y = 62, w = 160, h = 156, color = Color(236, 211, 161)}}
for layer, name in ipairs(kLayerNames) do
    table.insert(designer, Group{
        BitmapTint{name = "display_layer" .. layer - 1, x = 50, y = 78, w = 120, h = 120},
        Bitmap{name = "display_highlight" .. layer - 1, x = 50, y = 78},
        Rectangle{name = "swatch" .. layer, x = 220, y = 25 + 42 * layer, w = 20, h = 20},
        stepButton(layer, 256, -1),
        Label{text = name, x = 288, y = 20 + 42 * layer, w = 110, h = 30},
        stepButton(layer, 400, 1),
    })
end

Dialog{
    w = 460, h = 300, title = "Design a truffle",
    RecipeDesigner(designer),
    PushButton{name = "random", text = "Surprise me", x = 60, y = kMax - 52, command = RandomDesign},
    PushButton{name = "done", text = "Done", x = kMax - 220, y = kMax - 52, close = true, default = true, cancel = true},
}

SetRecipeType("truffle")
for layer = 1, 4 do
    design["layer" .. layer] = SetLayer(layer - 1, design["layer" .. layer])
    paint(layer, design["tint" .. layer])
    showSwatch(layer)
end
