MakeDialog{Label{text = "A letter from the bank: the loan is due in May.", w = 420, h = 30, size = 15}}
