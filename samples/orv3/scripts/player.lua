-- The global Player holds all that is saved. The map and the ledger read it themselves.

local methods = {}

local function serialise(value)
    if type(value) == "string" then return string.format("%q", value) end
    if type(value) ~= "table" then return tostring(value) end
    local fields = {}
    for key, field in pairs(value) do table.insert(fields, key .. "=" .. serialise(field)) end
    table.sort(fields)
    return "{" .. table.concat(fields, ",") .. "}"
end

local function newGame()
    return {
        money = 5000, time = 0, rank = 1, quest = 1, mood = 50, portName = "marisol",
        portsAvailable = {marisol = "factory", ambervale = "new"},
        factories = {factory = {current = "bar", production = 0}},
        supply = {cacao = 8, coffee = 6, milk = 4, sugar = 5},
    }
end

function LoadPlayer()
    local saved = LoadGameString()
    Player = setmetatable(saved == "" and newGame() or loadstring("return " .. saved)(), {__index = methods})
end

-- A prize that the slot machine has drawn and not yet paid is saved as paid, for a game that closes while the wheels
-- turn.
function methods:SaveGame()
    local owed = self.prizeOwed
    self.prizeOwed = nil
    self.money = self.money + (owed or 0)
    SaveGameString(serialise(self))
    self.money, self.prizeOwed = self.money - (owed or 0), owed
end

function methods:Earn(amount)
    self.money = self.money + amount
    RealUpdateLedger("money")
end

function methods:QuestText()
    local quest = gQuests[self.quest]
    return quest and quest.text or "The isles are yours. Fair winds!"
end

-- The badge flashes when a quest is done, and stays lit once every quest is.
function methods:CheckQuests()
    local first = self.quest
    while gQuests[self.quest] and gQuests[self.quest].isDone() do self.quest = self.quest + 1 end
    if self.quest > first then
        SetLedgerQuestIndicator("off")
        SetLedgerQuestIndicator("flash")
    else
        SetLedgerQuestIndicator(gQuests[self.quest] and "off" or "on")
    end
    RealUpdateLedger("quest", self:QuestText())
end

-- Every factory sells a week's output.
function methods:PassWeek()
    self.time = self.time + 1
    for _, factory in pairs(self.factories) do
        self.money = self.money + factory.production * _AllProducts[factory.current].price
    end
    SoundEvent("money_in_account")
    RealUpdateLedger("all")
    AnimateProduction()
end

-- Whether the sound is off is one of the player's preferences, which the engine lets no script read. The scripts
-- keep a copy of it in a file of each player, written whenever they switch the sound, and a new player starts with
-- the state in force, as the engine's preference does.
local function soundOffFile()
    local user = GetCurrentUser()
    return user < 0 and "soundoff.txt" or "soundoff_" .. user .. ".txt"
end

function IsSoundOff()
    return ReadFromFile(soundOffFile()) == "1"
end

function KeepSoundOff(off)
    WriteToFile(soundOffFile(), off and "1" or "0")
end

function ToggleSoundOff()
    local off = not IsSoundOff()
    ToggleSoundMute()
    KeepSoundOff(off)
    return off
end
