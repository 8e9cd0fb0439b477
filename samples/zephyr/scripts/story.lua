-- The story's road: the map, then the shop floor of the level chosen there. The map's Back button and Escape lead
-- back to the menu instead, and the pre-level screen's Back leads to the map again.

-- The map's globes and cheats queue this.
function CloseWorldMap()
    CloseWindow("level")
end

-- The pre-level screen opens over the shop floor, so both close: closing a modal closes those above it too.
function LeaveForTheMap()
    gBackToMap = true
    PostMessage(CreateNamedMessage(kCloseWindow, "scripts/shopfloor.lua"))
end

function PlayStory()
    repeat
        if DoModal("scripts/worldmap.lua") ~= "level" then return end
        gBackToMap = false
        DoModal("scripts/shopfloor.lua")
        InsideGame(false)
    until not gBackToMap
end
