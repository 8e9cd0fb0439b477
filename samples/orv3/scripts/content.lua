-- Goods, ports and quests. The engine finds their files and hands them over.

_AllIngredients = {}
_AllProducts = {}
_AllPorts = {}
gQuests = {}

function CreateIngredient(record)
    table.insert(_AllIngredients, record.name)
end

function CreateProductFromXML(record)
    local product = {code = record.code, price = tonumber(record.price), recipe = {}, counts = {}}
    for ingredient in string.gfind(record.recipe, "%a+") do
        table.insert(product.recipe, ingredient)
        product.counts[ingredient] = 1
    end
    _AllProducts[product.code] = product
end

-- The scenes reach a port or a building through the global of its name.
function Port(port)
    function port:OnClick() TravelTo(self) end
    function port:MapRolloverPopup() ShowTip(self.about) end
    table.insert(_AllPorts, port)
    _G[port.name] = port
end

function Building(building)
    function building:OnClick() Visit(self.script) end
    building.layer = 3
    _G[building.name] = building
    return building
end

function Quest(text, isDone)
    table.insert(gQuests, {text = text, isDone = isDone})
end

function LoadContent()
    LoadIngredients()
    LoadProducts()
    for _, list in ipairs{LoadPortFileList, LoadQuestFileList} do
        local scripts = {}
        list(scripts)
        for _, script in ipairs(scripts) do dofile(script) end
    end
end
