-- The story's places, in the order they are played, ten levels each.
kLocations = {"iquitos", "grytviken", "namche", "krakatoa", "kamchatka", "gaberoun"}

function LocationOfLevel(level)
    local index = level - 1
    return kLocations[(index - rem(index, 10)) / 10 + 1] or "the end of the road"
end
