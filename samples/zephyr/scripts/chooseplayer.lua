-- The players: ten slots to choose from, a field for a name, and the four things to do with them. The field starts
-- empty: New and Rename take the name typed into it.

local kSlots = 10

local function countText(count)
    if count == 0 then return GetString("players_none") end
    if count == 1 then return GetString("players_one") end
    return GetString("players_count", count)
end

-- The engine calls this with the current player, the number of players and the first ten names. A player past the
-- tenth would have no slot to be chosen from, so New goes once the slots are full.
function UpdatePlayerChoices(current, count, names)
    for slot = 0, kSlots - 1 do
        local button = "chooseplayer_button_" .. slot
        SetLabel(button, names[slot + 1] or "-")
        EnableWindow(button, names[slot + 1] ~= nil)
        SetButtonToggleState(button, slot == current)
    end
    SetLabel("count", countText(count))
    EnableWindow("new", count < kSlots)
end

local function say(key, name)
    SetLabel("message", key and TextWithName(key, name or "") or "")
end

local function nameTyped()
    local name = string.gsub(string.gsub(GetLabel("namefield"), "^%s+", ""), "%s+$", "")
    return name
end

-- Another player's name, in any case: two players that read the same could not be told apart in the slots.
local function takenByAnother(name, except)
    for index = 0, GetNumUsers() - 1 do
        if index ~= except and string.lower(GetUserName(index)) == string.lower(name) then return true end
    end
    return false
end

-- The name typed, when it may be given to a player; otherwise the reason is shown, the field keeps the keys for
-- another name, and the answer is nil.
local function acceptedName(except)
    local name = nameTyped()
    local refusal = name == "" and "players_type_name" or takenByAnother(name, except) and "players_name_taken"
    if not refusal then return name end
    say(refusal, name)
    SetFocus("namefield")
    return nil
end

-- Choose, Rename and Delete work on a player: before the first, they say how to make one.
local function noPlayer()
    if GetNumUsers() > 0 then return false end
    say("players_make_first")
    SetFocus("namefield")
    return true
end

local function refresh()
    SetPlayerChoices()
    SetNameField("entry", "")
    SetFocus("namefield")
end

local function create()
    local name = acceptedName(-1)
    if not name then return end
    say(nil)
    CreateNewUser(name)
    refresh()
end

local function choose()
    if noPlayer() then return end
    say(nil)
    SetCurrentUser(GetSelectedUserIndex())
    refresh()
end

local function rename()
    if noPlayer() then return end
    local name = acceptedName(GetCurrentUser())
    if not name then return end
    say(nil)
    ChangeCurrentUserName(name)
    refresh()
end

-- A player and their flights are gone for good, so the game asks first; No and Escape keep them.
local function delete()
    if noPlayer() then return end
    say(nil)
    gDeleteName = GetSelectedUserName()
    if DoModal("scripts/deleteverify.lua") ~= "yes" then return end
    DeleteUser(GetSelectedUserIndex())
    refresh()
end

-- The slots are one group of radio buttons: the group ends where the next begins, at the button "new".
local slots = {BeginGroup()}
for slot = 0, kSlots - 1 do
    local column, row = slot - rem(slot, 5), rem(slot, 5)
    table.insert(slots, Button{
        name = "chooseplayer_button_" .. slot, type = 2, x = 170 + 46 * column, y = 150 + 46 * row, w = 220, h = 40,
        sound = "sfx/click.ogg", graphics = kSlotLooks,
        Label{name = "label", text = "-", w = 220, h = 40, size = 22, color = kCocoa}})
end

MakeDialog{
    TChoosePlayer{
        name = "chooser", w = 800, h = 600,
        Screen{
            title = "players_title",
            Group(slots),
            Label{name = "count", text = "", y = 374, h = 26, size = 20},
            Window{name = "entry", x = 290, y = 402, w = 220, h = 40,
                Bitmap{image = "images/slot_up"},
                TextEdit{name = "namefield", x = 12, y = 9, w = 196, h = 24, font = Font(22, kCocoa), length = 24}},
            BeginGroup(),
            -- Return in the field presses New.
            MenuButton{name = "new", key = "players_new", small = true, x = 110, y = 450, default = true,
                command = create},
            MenuButton{name = "choose", key = "players_choose", small = true, x = 255, y = 450, command = choose},
            MenuButton{name = "rename", key = "players_rename", small = true, x = 400, y = 450, command = rename},
            MenuButton{name = "delete", key = "players_delete", small = true, x = 545, y = 450, command = delete},
            Label{name = "message", text = "", y = 492, h = 22, size = 17, color = kSun},
            MenuButton{name = "done", key = "menu_done", x = kCenter, y = 530, close = true, cancel = true},
        },
    },
}
SetFocus("namefield")
