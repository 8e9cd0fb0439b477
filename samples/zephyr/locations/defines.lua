-- The story's places, in the order they are played, ten levels each.
kLocations = {"iquitos", "grytviken", "namche", "krakatoa", "kamchatka", "gaberoun"}

local function placeOf(level)
    local index = level - 1
    return kLocations[(index - rem(index, 10)) / 10 + 1]
end

function LocationOfLevel(level)
    return placeOf(level) or "the end of the road"
end

-- The name of a level's place as the player reads it.
function PlaceName(level)
    local place = placeOf(level)
    return GetString(place and "place_" .. place or "place_none")
end
