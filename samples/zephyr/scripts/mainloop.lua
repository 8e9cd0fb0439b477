-- The engine runs this file, and then the function that it returns.

dofile("locations/defines.lua")
dofile("scripts/style.lua")
dofile("scripts/story.lua")

return function()
    SetManagedValue("times_played", GetManagedInt("times_played", 0) + 1, true)
    CheckAllAchievements("", false, 0)
    local level = GetCurrentLevel()
    DebugOut("level " .. level .. " at " .. LocationOfLevel(level) .. ", goal " .. GetGoalScore(level) ..
        ", mastery " .. GetMasteryScore(level) .. ", walk speed " .. GetManagedReal("walk_speed", 0) ..
        ", played " .. GetManagedInt("times_played", 0))
    PlayMusic("audio/music/theme.ogg", true, true)
    PlayVO("vo/welcome.ogg")
    PlayVO("vo/ready.ogg")
    DoModal("scripts/mainmenu.lua")
end
