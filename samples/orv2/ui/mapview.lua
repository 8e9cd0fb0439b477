-- The coast. Visited ports are coloured in; a click on a port's button sails there, a week at a time.

local ports = {}
for name, place in pairs(gPorts) do
    ports[name] = {name = name, mapx = place.mapx, mapy = place.mapy, available = true, visited = gSim.visited[name] == true}
end

local names = {}
for name in pairs(gPorts) do table.insert(names, name) end
table.sort(names)
local buttons = {}
for _, name in ipairs(names) do
    local port = name
    local place = gPorts[port]
    table.insert(buttons, PushButton{name = "to_" .. port, text = GetString(port), scale = 0.75,
                                     x = place.mapx - 60, y = place.mapy + 18, command = function() SailTo(port) end})
end

SetMusicState("normal", "music/voyage.ogg")
MakeDialog{
    Map{
        name = "map", w = 800, h = 600, current = gSim.port, ports = ports, routes = {{"harbour", "cove"}, {"cove", "ridge"}},
        Bitmap{name = "sea", image = "image/map"},
        Bitmap{name = "colormask"},
        MapTravel{name = "travel", w = 800, h = 600},
        Group(buttons),
        Label{name = "date", text = gSim:Date(), x = 20, y = 10, w = 300, h = 30, size = 22, color = kCocoa,
              flags = kHAlignLeft + kVAlignCenter},
        PushButton{name = "back", text = "Back", x = 620, y = 540,
                   command = function() if not gTravelActive then SwapToModal("ui/portview.lua") end end},
    },
}
