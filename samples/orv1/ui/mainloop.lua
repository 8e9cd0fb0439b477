-- The engine runs this file, and then the function that it returns.

for _, name in ipairs{"style", "game"} do dofile("scripts/" .. name .. ".lua") end
dofile("data/ports.lua")

return function()
    StartMusic("title.ogg")
    QueueMusic("theme.ogg", 1)
    SetUpdateRate(30)
    if GetCurrentUser() < 0 then DoModal("ui/players.lua") end
    hsutil.ResumeMode()
    hsutil.LoadGame()
    DoMainWindow("ui/mainmenu.lua")
end
