-- The engine's own additions to the prelude.

local function keyPrecedes(a, b)
    local kind = type(a)
    if kind ~= type(b) then return kind < type(b) end
    return (kind == "number" or kind == "string") and a < b
end

local function sortedKeys(t)
    local keys = {}
    for key in pairs(t) do table.insert(keys, key) end
    table.sort(keys, keyPrecedes)
    return keys
end

-- Logs a value; a table with all that it holds, in the order of its keys.
function DumpTable(t, indent)
    indent = indent or ""
    if type(t) ~= "table" then
        DebugOut(indent .. tostring(t))
        return
    end
    for _, key in ipairs(sortedKeys(t)) do
        local value = t[key]
        local start = indent .. tostring(key) .. " = "
        if type(value) == "table" then
            DebugOut(start .. "{")
            DumpTable(value, indent .. "  ")
            DebugOut(indent .. "}")
        else
            DebugOut(start .. tostring(value))
        end
    end
end

-- The engine plays no movies, so a splash screen that names one is left out whole.
local displaySplash = DisplaySplash

function DisplaySplash(splashMovie, splashGraphic, time)
    if splashMovie ~= nil and splashMovie ~= "" then return end
    return displaySplash(splashMovie, splashGraphic, time)
end
