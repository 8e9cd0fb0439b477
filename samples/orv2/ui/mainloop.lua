-- The engine runs this file, and then the function that it returns.

dofile("ui/uihelp.lua")
dofile("scripts/company.lua")
dofile("scripts/voyage.lua")

return function()
    SetMusicState("normal")
    DoMainWindow("ui/mainmenu.lua")
end
