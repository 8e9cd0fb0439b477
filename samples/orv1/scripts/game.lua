-- The state that is saved, and the two save slots: "empire" for the story, anything else for free play.

local function serialise(value)
    if type(value) == "string" then return string.format("%q", value) end
    if type(value) ~= "table" then return tostring(value) end
    local fields = {}
    for key, field in pairs(value) do table.insert(fields, key .. "=" .. serialise(field)) end
    table.sort(fields)
    return "{" .. table.concat(fields, ",") .. "}"
end

local methods = {}

function methods:AdjustMoney(amount, reason)
    self.money = self.money + amount
    self.lastEntry = GetString(reason)
    SetMoneyDisplayTarget(self.money)
    hsutil.SaveGame()
end

hsutil = {}

function hsutil.Mode()
    return gMode or GetCurrentUserMode()
end

-- The story's save says when free play was the mode played last, so that the player's next run starts in it again.
-- The hiscores name the mode from the player's "gamemode".
function hsutil.SetMode(mode)
    gMode = mode
    SetCurrentGameMode(mode == "empire" and 0 or 1)
end

function hsutil.ResumeMode()
    local story = LoadGameString("empire")
    local state = story ~= "" and loadstring("return " .. story)() or {}
    hsutil.SetMode(state.freePlay and "free" or GetCurrentUserMode())
end

function hsutil.LoadGame()
    local saved = LoadGameString(hsutil.Mode())
    local state = saved ~= "" and loadstring("return " .. saved)() or {money = 1000, plays = 0}
    gSim = setmetatable(state, {__index = methods})
    gSim.plays = gSim.plays + 1
    SetMoneyDisplay(gSim.money)
end

function hsutil.SaveGame()
    if gSim and GetCurrentUser() >= 0 then SaveGameString(hsutil.Mode(), serialise(gSim)) end
end

function QuitGame()
    local answer = DisplayDialog{"ui/yndialog.lua"}
    if answer == "yes" then PostMessage(CreateNamedMessage(kQuitNow, "")) end
end
