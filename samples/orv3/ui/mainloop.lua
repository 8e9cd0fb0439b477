-- The engine runs this file, and then the function that it returns.

for _, name in ipairs{"style", "content", "player", "views", "factories"} do dofile("scripts/" .. name .. ".lua") end

return function()
    LoadContent()
    DoMainWindow("ui/mainmenu.lua")
end
