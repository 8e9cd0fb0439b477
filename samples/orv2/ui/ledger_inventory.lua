MakeDialog{Label{text = "In store: 40 sacks of beans, 12 churns of milk.", w = 420, h = 30, size = 15}}
