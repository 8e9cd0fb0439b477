-- The player's two dice against the opponent's two; the engine books the bet through gSim:AdjustMoney. Everything
-- lies inside the dice game, which hides the verdicts once they are all made.
local bet = 100

-- The tune of the menu fades out for the dice's own.
StartMusic("title.ogg")

Dialog{
    w = 460, h = 300, title = "Dice with the miller",
    DiceGame{
        name = "dice", w = 460, h = 300,
        Bitmap{name = "die1", x = 80, y = 50}, Bitmap{name = "die2", x = 140, y = 50},
        Bitmap{name = "die3", x = 260, y = 50}, Bitmap{name = "die4", x = 320, y = 50},
        Label{name = "yours", text = "You", x = 80, y = 108, w = 116, h = 20, size = 15},
        Label{name = "theirs", text = "The miller", x = 260, y = 108, w = 116, h = 20, size = 15},
        Label{name = "intro", text = "Roll for $" .. bet .. "?", y = 130},
        Label{name = "win_message", text = "You win!", y = 130, color = kAmber},
        Label{name = "lose_message", text = "The miller wins.", y = 130},
        Label{name = "draw_message", text = "A tie.", y = 130},
        Label{name = "stop_label", text = "Stop them one by one", y = 160, size = 15},
        -- While the dice roll, "Stop one" takes the place of Roll and Leave waits; the engine hides it and shows
        -- Leave again once the verdict is in.
        PushButton{name = "roll", text = "Roll", x = 40, y = kMax - 56, command = function()
            UtilDisableWindow("roll")
            UtilDisableWindow("leave")
            UtilEnableWindow("stop")
            UtilEnableWindow("stop_label")
            RollDice(bet)
        end},
        PushButton{name = "stop", text = "Stop one", x = 40, y = kMax - 56, command = StopDie},
        PushButton{name = "leave", text = "Leave", x = kMax - 200, y = kMax - 56, cancel = true, close = true},
    },
}
UtilDisableWindow("stop")
