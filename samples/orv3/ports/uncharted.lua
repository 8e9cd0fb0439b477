-- These two are on the map, but stay locked.
Port{name = "frosthaven", mapx = 300, mapy = 92, about = "Icebound until spring."}
Port{name = "gullrock", mapx = 548, mapy = 398, align = "left", about = "Nobody lands here but the gulls."}
