local kLayerNames = {"Shape", "Topping", "Jewel", "Cup"}
local kTints = {
    Color(130, 78, 48), Color(255, 236, 205), Color(243, 184, 65), Color(47, 143, 147), Color(226, 98, 74),
    Color(90, 52, 36),
}
local chosen = {0, 0, 0, 0}

-- The engine's random design calls this too; layers count from 1 here.
function SetRecipeTint(layer, tint)
    local color = kTints[Mod(tint - 1, table.getn(kTints)) + 1]
    BTSetTint("display_layer" .. layer - 1, color)
    SetRectangleColor("swatch" .. layer, color)
end

local function stepButton(layer, x, step)
    return ArrowButton{
        name = (step > 0 and "next" or "previous") .. layer, x = x, y = 20 + 42 * layer, hflip = step < 0,
        command = function() chosen[layer] = SetLayer(layer - 1, chosen[layer] + step) end,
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
    SetLayer(layer - 1, 0)
    SetRecipeTint(layer, layer)
end
