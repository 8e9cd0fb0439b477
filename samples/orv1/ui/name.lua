-- Asks for a name, starting from `gDialogTable.name` when there is one. The dialog's answer is the new name, or nil
-- when the player cancels or keeps the name as it was.
local current = gDialogTable.name or ""

local function accept()
    local name = GetLabel("name")
    if name == current then
        CloseWindow()
    elseif IsNameInUse(name) then
        UtilSetGlobalString("taken", "Another player has that name.")
    elseif name ~= "" then
        CloseWindow(name)
    end
end

Dialog{
    w = 380, h = 170, title = gDialogTable.title or "Your name?",
    Rectangle{
        x = kCenter, y = 56, w = 300, h = 40, color = kWhite,
        TextEdit{name = "name", label = current, w = 300, h = 40, font = Font(24), flags = kMiddle, length = 16,
                 utf8 = true, ignore = "<>"},
    },
    Label{name = "taken", text = "", y = 98, h = 22, size = 15},
    PushButton{name = "ok", text = "OK", x = 22, y = kMax - 48, default = true, command = accept},
    -- Without `close`, the button's name never becomes the answer.
    PushButton{name = "cancel", text = "Cancel", x = kMax - 182, y = kMax - 48, cancel = true,
               command = function() CloseWindow() end},
}
SetFocus("name")
