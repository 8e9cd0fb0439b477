-- Asks before something that cannot be undone: the answer is "yes", or "no" for the other button and for Escape.
Dialog{
    w = 380, h = 160, title = gDialogTable.title,
    Label{name = "text", text = gDialogTable.text or "", y = 50, h = 40, size = 17},
    PushButton{name = "yes", text = gDialogTable.yes or "Yes", x = 22, y = kMax - 52, close = true},
    PushButton{name = "no", text = gDialogTable.no or "No", x = kMax - 182, y = kMax - 52, default = true, cancel = true,
               close = true},
}
