-- The ports of the coast and the voyages between them. A voyage takes whole weeks on the map.

gPorts = {
    harbour = {name = "harbour", mapx = 190, mapy = 380},
    cove = {name = "cove", mapx = 560, mapy = 210},
    ridge = {name = "ridge", mapx = 620, mapy = 450},
}

local function controlPoints(from, to)
    return {{from.mapx, from.mapy}, {from.mapx + 120, from.mapy - 60}, {to.mapx - 120, to.mapy + 60}, {to.mapx, to.mapy}}
end

function SailTo(name)
    if gTravelActive or name == gSim.port then return end
    local from, to = gPorts[gSim.port], gPorts[name]
    gTravelActive = true
    local leg = controlPoints(from, to)
    leg.weeks = 3
    leg.type = "ship"
    InitiateTravel(leg)
    for week = 1, leg.weeks do
        TravelOneWeek("ship")
        while StillTravelling() do Pause(40) end
        gSim.weeks = gSim.weeks + 1
        SetLabel("date", gSim:Date())
    end
    gTravelActive = false
    gSim.port = name
    gSim.visited[name] = true
    gSim.money = gSim.money + 750
    gSim:SaveGame()
    ResetColorMap()
    SetAmbient("")
    gArrived = true
    SwapToModal("ui/portview.lua")
end
