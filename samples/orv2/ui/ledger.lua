-- The company's ledger: its money, its badge and three books.
local function tab(name, text, x)
    return Button{name = "btn_" .. name, type = kRadio, x = x, y = 40, w = 100, h = 32, sound = kClick,
                  command = function() SetLedgerContents(name) end,
                  graphics = {"image/toggle_up", "image/toggle_down", "image/toggle_over", "image/toggle_on"},
                  Label{text = text, w = 100, h = 32, size = 16, color = kWhite}}
end

local function book(name)
    return DynamicWindow{name = name, x = 20, y = 90, w = 420, h = 200, contents = "ui/ledger_" .. name .. ".lua"}
end

Dialog{
    name = "ledgerdialog", w = 480, h = 430, title = "Ledger",
    Ledger{
        name = "ledger", x = 0, y = 0, w = 480, h = 430, showQuestY = 296, hideQuestY = 330,
        data = {money = gSim and gSim.money or 5000, rank = 1, weeks = gSim and gSim.weeks or 0, score = 1200},
        BeginGroup(), tab("messages", "Letters", 20), tab("factories", "Works", 150), tab("inventory", "Stores", 280),
        book("messages"), book("factories"), book("inventory"),
        Window{name = "badge", x = 300, y = 4, w = 170, h = 30,
               Label{name = "money", text = "", w = 170, h = 30, size = 18, flags = kHAlignRight + kVAlignCenter}},
        Label{name = "date", text = "", x = 20, y = 4, w = 200, h = 30, size = 16, flags = kHAlignLeft + kVAlignCenter},
        Label{name = "rank", text = "", x = 20, y = 386, w = 140, h = 24, size = 14},
        Label{name = "score", text = "", x = 160, y = 386, w = 140, h = 24, size = 14},
        Window{name = "quest", x = 20, y = 330, w = 300, h = 40,
               Label{name = "quest_text", text = "", w = 300, h = 30, size = 15, color = kAmber}},
    },
    PushButton{name = "hint", text = "Ask Ann", x = 300, y = kMax - 96, scale = 0.75,
               command = function() SetQuestHint("Ann says: sell the bars in Velvet Cove") end},
    PushButton{name = "back", text = "Back", x = kMax - 142, y = kMax - 52, scale = 0.75, cancel = true, close = true},
}
