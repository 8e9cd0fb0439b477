-- Asks before a player is deleted. The chooser leaves the player's name in gDeleteName.

MakeDialog{
    Screen{
        titleText = TextWithName("players_delete_ask", gDeleteName or ""),
        Label{key = "players_delete_warn", y = 260, h = 30, size = 22},
        MenuButton{name = "yes", key = "players_delete_yes", small = true, x = 240, y = 335, close = true},
        MenuButton{name = "no", key = "quit_no", small = true, x = 420, y = 335, close = true, cancel = true},
    },
}
