Dialog{
    w = 380, h = 170, title = gDialogTable.title,
    Label{name = "text", text = gDialogTable.text, x = 20, y = 44, w = 340, h = 70},
    DoneButton("Onward"),
}
