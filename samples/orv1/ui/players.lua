-- Ten slots; the engine shows those that the players need, marks the current one, and names the slot after the last
-- player "New player" until all ten hold players.

-- The new name, or nil when the player thinks better of it.
local function askName(title, name)
    return DisplayDialog{"ui/name.lua", title = title, name = name}
end

local function choose(index)
    if index >= GetNumUsers() then
        local name = askName("A new player")
        if not name then return end
        CreateNewUser(name)
        index = GetNumUsers() - 1
    end
    SetCurrentUser(index)
    UpdatePlayerButtons(index)
    UtilSetGlobalString("hint", "")
end

local function rename(index)
    local name = askName("Rename " .. GetUserName(index), GetUserName(index))
    if name then ChangeUserName(index, name) end
    UpdatePlayerButtons(GetCurrentUser())
end

-- A player goes, with their games and scores, only once the question has been answered Delete.
local function delete(index)
    local answer = DisplayDialog{"ui/question.lua", title = "Delete " .. GetUserName(index) .. "?",
                                 text = "Their games go with them.", yes = "Delete", no = "Keep"}
    if answer ~= "yes" then return end
    DeleteUser(index)
    UpdatePlayerButtons(GetCurrentUser())
end

-- Two columns of five. Only the current player's Rename and Delete show, so every slot has them in the same place,
-- under the columns.
local slots = {}
for index = 0, 9 do
    local slot = index
    local column = index < 5 and 0 or 1
    slots[index + 1] = Group{
        Button{
            name = "player" .. slot, x = 20 + column * 200, y = 50 + (index - column * 5) * 48, type = 1,
            sound = kClickSound, graphics = kToggleGraphics,
            command = function() choose(slot) end,
            Label{name = "label" .. slot, w = 160, h = 40, size = 16, color = kWhite},
        },
        PushButton{name = "edit" .. slot, text = "Rename", x = 20, y = 310, scale = 0.8, command = function() rename(slot) end},
        PushButton{name = "delete" .. slot, text = "Delete", x = 160, y = 310, scale = 0.8,
                   command = function() delete(slot) end},
    }
end

Dialog{
    w = 400, h = 440, title = "Who is playing?",
    ChoosePlayer{name = "chooser", w = 400, h = 440, Group(slots)},
    Label{name = "hint", text = "", x = 20, y = kMax - 46, w = 220, h = 34, size = 15},
    -- Escape plays on too, with the player chosen; without one it says why it waits.
    PushButton{name = "done", text = "Play", x = kMax - 150, y = kMax - 48, scale = 0.8, default = true, cancel = true,
               command = function()
        if GetCurrentUser() >= 0 then
            CloseWindow("ok")
        else
            UtilSetGlobalString("hint", GetNumUsers() == 0 and "Make a player first." or "Choose a player first.")
        end
    end},
}
