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

-- Logs a value; a table with all that it holds, in the order of its keys. `open` holds the tables that enclose this
-- one: a table that holds itself, as a style chain can, is shown by its name where it comes round again.
function DumpTable(t, indent, open)
    indent = indent or ""
    if type(t) ~= "table" then
        DebugOut(indent .. tostring(t))
        return
    end
    open = open or {}
    open[t] = true
    for _, key in ipairs(sortedKeys(t)) do
        local value = t[key]
        local start = indent .. tostring(key) .. " = "
        if type(value) == "table" and not open[value] then
            DebugOut(start .. "{")
            DumpTable(value, indent .. "  ", open)
            DebugOut(indent .. "}")
        else
            DebugOut(start .. tostring(value))
        end
    end
    open[t] = nil
end

-- The engine plays no movies, so a splash screen that names one is left out whole.
local displaySplash = DisplaySplash

function DisplaySplash(splashMovie, splashGraphic, time)
    if splashMovie ~= nil and splashMovie ~= "" then return end
    return displaySplash(splashMovie, splashGraphic, time)
end
