-- The story's road: the map, then the shop floor of the level chosen there. The map's Back button and Escape lead
-- back to the menu instead.

-- The map's globes and cheats queue this.
function CloseWorldMap()
    CloseWindow("level")
end

function PlayStory()
    if DoModal("scripts/worldmap.lua") ~= "level" then return end
    DoModal("scripts/shopfloor.lua")
    InsideGame(false)
end
