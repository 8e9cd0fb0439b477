-- The main window shows the menu, the map or a port. The ledger moves between the last two.

-- The ledger gives the player's name one line: a long name is set smaller. No script can measure a text, so its
-- width is reckoned from its letters, in ems of the ledger's font.
local kNameWidth, kNameSize = 196, 21

local function ems(text)
    local width = 0
    for index = 1, string.len(text) do
        local letter = string.sub(text, index, index)
        local code = string.byte(letter)
        if code >= 128 and code < 192 then
            -- a continuation byte of a letter already counted
        elseif string.find(letter, "[WMmw@]") then
            width = width + 1
        elseif string.find(letter, "[iljtfrI%. ']") then
            width = width + 0.36
        elseif string.find(letter, "%u") then
            width = width + 0.76
        else
            width = width + 0.62
        end
    end
    return width
end

function NameForTheLedger(name)
    local size = Floor(kNameWidth / (ems(name) + 0.01))
    if size >= kNameSize then return name end
    return "<font size='" .. size .. "'>" .. name .. "</font>"
end

function ShowView(view)
    ReleaseLedger()
    SwapToModal("ui/" .. view .. ".lua")
    if view == "mainmenu" then return end
    GrabLedger()
    EnableWindow("menu", true)
    SetLabel("player", NameForTheLedger(GetCurrentUserName()))
    RealUpdateLedger("newplayer", Player:QuestText())
    RealUpdateLedger(view)
    Player:CheckQuests()
end

function Visit(script)
    PausePortAnimations(true)
    DoModal(script)
    PausePortAnimations(false)
    RealUpdateLedger("all")
    Player:CheckQuests()
    Player:SaveGame()
end

local function arriveAt(port)
    gTravelActive = false
    Player.portName = port.name
    if Player.portsAvailable[port.name] == "new" then
        Player.portsAvailable[port.name] = "open"
        Player.rank = 2
    end
    ShowView("portview")
    Player:PassWeek()
    Player:SaveGame()
end

local function becalm()
    if Player.time > 0 then return end
    PauseTravel()
    Tell("Becalmed", "The wind has dropped. Luckily there is a balloon in the hold.")
    ResumeTravel()
end

function TravelTo(port)
    if gTravelActive or not Player.portsAvailable[port.name] then return end
    local from = _G[Player.portName]
    if port == from then return ShowView("portview") end

    -- The ledger's buttons lead nowhere at sea, so they are hidden until the boat is in.
    gTravelActive = true
    for _, button in ipairs{"map_port", "port_map", "menu"} do EnableWindow(button, false) end
    InitiateTravel{
        path = {{from.mapx, from.mapy}, {400, from.mapy + 40}, {420, port.mapy + 90}, {port.mapx, port.mapy}},
        type = {{0, "travel_sea"}, {0.52, "travel_air"}},
        events = {{time = 2000, action = becalm}, {time = 4000, action = function() arriveAt(port) end}},
    }
end

-- The engine calls this when the player closes the window.
function AskQuit()
    gQuitActive = true
    local answer = DisplayDialog{"ui/quit.lua"}
    gQuitActive = false
    if answer == "yes" then PostMessage(CreateNamedMessage(kQuitNow, "")) end
end
