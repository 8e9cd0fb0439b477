local function accept()
    local _, _, name = string.find(GetLabel("name"), "^%s*(.-)%s*$")
    if name == "" then return SetLabel("hint", "Type your name first.") end
    for index = 0, GetNumUsers() - 1 do
        if GetUserName(index) == name then SetCurrentUser(index) end
    end
    if not IsNameInUse(name) then
        local soundOff = IsSoundOff()
        CreateNewUser(name)
        KeepSoundOff(soundOff)
    end
    CloseWindow("ok")
end

Dialog{
    w = 380, h = 170, title = "Who is sailing?",
    Rectangle{
        x = kCenter, y = 56, w = 300, h = 40, color = kWhite,
        TextEdit{name = "name", w = 300, h = 40, font = Font(24), flags = kMiddle, length = 16, utf8 = true, ignore = "<>"},
    },
    Label{name = "hint", y = 98, h = 22, size = 15},
    PushButton{name = "ok", text = "Set sail", x = 22, y = kMax - 48, default = true, command = accept},
    PushButton{name = "cancel", text = "Cancel", x = kMax - 182, y = kMax - 48, cancel = true, close = true},
}
SetFocus("name")
