-- Asks for a name; the dialog's answer is the name, or nil.
local function accept()
    local name = GetLabel("name")
    if name ~= "" and not IsNameInUse(name) then CloseWindow(name) end
end

Dialog{
    w = 380, h = 170, title = gDialogTable.title or "Your name?",
    Rectangle{
        x = kCenter, y = 56, w = 300, h = 40, color = kWhite,
        TextEdit{name = "name", w = 300, h = 40, font = Font(24), flags = kMiddle, length = 16, utf8 = true, ignore = "<>"},
    },
    PushButton{name = "ok", text = "OK", x = 22, y = kMax - 48, default = true, command = accept},
    PushButton{name = "cancel", text = "Cancel", x = kMax - 182, y = kMax - 48, cancel = true, close = true},
}
SetFocus("name")
