-- Rebuilt by the engine each time the shop window sells something.
MakeDialog{Label{name = "bought", text = "Bought today: " .. (gPurchases or 0), w = 300, h = 28, size = 18}}
