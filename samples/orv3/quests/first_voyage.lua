Quest("Make chocolate at the factory in Marisol.", function() return Player.factories.factory.production > 0 end)
Quest("Open the map and sail to Ambervale.", function() return Player.portsAvailable.ambervale ~= "new" end)
Quest("Brew coffee at the roastery.", function() return Player.factories.roastery ~= nil end)
Quest("Climb the lighthouse to celebrate.", function() return Player.rank > 2 end)
