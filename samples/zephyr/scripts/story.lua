-- The story's road: the map, then the shop floor of the level chosen there.

-- The map's globes and cheats queue this.
function CloseWorldMap()
    CloseWindow()
end

function PlayStory()
    DoModal("scripts/worldmap.lua")
    DoModal("scripts/shopfloor.lua")
    InsideGame(false)
end
