-- The players: ten slots to choose from, a field for a name, and the four things to do with them.

local kSlots = 10

local function countText(count)
    if count == 0 then return GetString("players_none") end
    if count == 1 then return GetString("players_one") end
    return GetString("players_count", count)
end

-- The engine calls this with the current player, the number of players and the first ten names.
function UpdatePlayerChoices(current, count, names)
    for slot = 0, kSlots - 1 do
        local button = "chooseplayer_button_" .. slot
        SetLabel(button, names[slot + 1] or "-")
        EnableWindow(button, names[slot + 1] ~= nil)
        SetButtonToggleState(button, slot == current)
    end
    SetLabel("count", countText(count))
end

local function nameTyped()
    return GetLabel("namefield")
end

-- The field shows the current player's name, ready to be changed.
local function refresh()
    SetPlayerChoices()
    SetNameField("entry", GetCurrentUserName())
    SetFocus("namefield")
end

local function create()
    CreateNewUser(nameTyped())
    refresh()
end

local function choose()
    SetCurrentUser(GetSelectedUserIndex())
    refresh()
end

local function rename()
    ChangeCurrentUserName(nameTyped())
    refresh()
end

local function delete()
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
            Label{name = "count", text = "", y = 380, h = 30, size = 20},
            Window{name = "entry", x = 290, y = 410, w = 220, h = 40,
                Bitmap{image = "images/slot_up"},
                TextEdit{name = "namefield", x = 12, y = 9, w = 196, h = 24, font = Font(22, kCocoa), length = 24}},
            BeginGroup(),
            MenuButton{name = "new", key = "players_new", small = true, x = 110, y = 460,
                command = create},
            MenuButton{name = "choose", key = "players_choose", small = true, x = 255, y = 460, command = choose},
            MenuButton{name = "rename", key = "players_rename", small = true, x = 400, y = 460, command = rename},
            MenuButton{name = "delete", key = "players_delete", small = true, x = 545, y = 460, command = delete},
            MenuButton{name = "done", key = "menu_done", x = kCenter, y = 530, close = true, cancel = true},
        },
    },
}
SetNameField("entry", GetCurrentUserName())
SetFocus("namefield")
