-- The global gSim holds all that is saved: the week, the money, the ports and the company's logo.

local methods = {}

local function newGame()
    return {port = "harbour", quest = 1, weeks = 0, questWeek = 0, money = 5000,
            visited = {harbour = true}, logo = "", bonusWeek = -1}
end

-- Written by hand so that the summary of a save finds ",quest=" and ",weeks=".
local function serialise(sim)
    local visited = {}
    for name in pairs(sim.visited) do table.insert(visited, name .. "=true") end
    table.sort(visited)
    return string.format("{port=%q,quest=%d,weeks=%d,questWeek=%d,money=%d,visited={%s},logo=%q,bonusWeek=%d}",
        sim.port, sim.quest, sim.weeks, sim.questWeek, sim.money, table.concat(visited, ","), sim.logo,
        sim.bonusWeek or -1)
end

function LoadCompany()
    local saved = hsqLoadGameString()
    gSim = setmetatable(saved == "" and newGame() or loadstring("return " .. saved)(), {__index = methods})
end

function methods:SaveGame()
    hsqSaveGameString(serialise(self))
end

-- The stored logo text evaluates to the design's table; a new company has the default design.
function methods:LogoTable()
    if self.logo == "" then return {} end
    return loadstring(self.logo)()
end

function methods:Date()
    return hsqDate(self.weeks, 0)
end

function methods:Money()
    return hsqDollars(self.money)
end

function AskQuit()
    gQuitActive = true
    local answer = DisplayDialog{"ui/yndialog.lua"}
    gQuitActive = false
    if answer == "yes" then PostMessage(CreateNamedMessage(kQuitNow, "")) end
end

QuitGame = AskQuit
