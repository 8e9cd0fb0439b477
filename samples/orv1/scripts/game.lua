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
