MakeDialog{Label{text = "The mixer works: 3 bars a week.", w = 420, h = 30, size = 15}}
