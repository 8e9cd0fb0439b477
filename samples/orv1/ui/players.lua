-- Ten slots; the engine shows those that the players need, and marks the current one.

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
end

local function rename(index)
    local name = askName("Rename " .. GetUserName(index), GetUserName(index))
    if name then ChangeUserName(index, name) end
    UpdatePlayerButtons(GetCurrentUser())
end

local function delete(index)
    DeleteUser(index)
    UpdatePlayerButtons(GetCurrentUser())
end

local slots = {}
for index = 0, 9 do
    local slot = index
    local y = 50 + index * 34
    slots[index + 1] = Group{
        Button{
            name = "player" .. slot, x = 20, y = y, type = 1, sound = "button_click",
            graphics = {"image/button_up", "image/button_down", "image/button_over"},
            command = function() choose(slot) end,
            Label{name = "label" .. slot, w = 160, h = 40, size = 18, color = kWhite},
        },
        PushButton{name = "edit" .. slot, text = "Rename", x = 190, y = y, scale = 0.6, command = function() rename(slot) end},
        PushButton{name = "delete" .. slot, text = "Delete", x = 290, y = y, scale = 0.6, command = function() delete(slot) end},
    }
end

Dialog{
    w = 400, h = 440, title = "Who is playing?",
    -- "newplayer" lies inside the chooser, which hides it once all ten slots hold players.
    ChoosePlayer{
        name = "chooser", w = 400, h = 440, Group(slots),
        PushButton{name = "newplayer", text = "New player", x = 20, y = kMax - 48, scale = 0.8,
                   command = function() choose(GetNumUsers()) end},
    },
    PushButton{name = "done", text = "Play", x = kMax - 150, y = kMax - 48, scale = 0.8, default = true, command = function()
        if GetCurrentUser() >= 0 then CloseWindow("ok") end
    end},
}
