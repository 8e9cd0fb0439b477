-- The overview of the company's factories.
StartProductionAnim()

-- One button stops the belts and the other sets them going again, in the same place.
function RunBelts(running)
    if running then StartProductionAnim() else StopProductionAnim() end
    EnableWindow("still", running)
    EnableWindow("run", not running)
end

Dialog{
    name = "production", w = 520, h = 330, title = "Production",
    FactoryStatus{
        name = "status", x = 20, y = 50, w = 480, h = 200,
        bars = {{20, 10, 50, 180, 1.1}, {70, 10, 100, 180, 0.8}, {120, 10, 150, 180, 0.6}, {170, 10, 200, 180, 0.3}},
        products = {{280, 40, "bar", 45, "mixer", 3}, {410, 40, "bar", 0.5, "mixer", 3}},
    },
    PushButton{name = "still", text = "Stop the belts", x = 20, y = kMax - 52,
               command = function() RunBelts(false) end},
    PushButton{name = "run", text = "Run the belts", x = 20, y = kMax - 52,
               command = function() RunBelts(true) end},
    PushButton{name = "back", text = "Back", x = kMax - 182, y = kMax - 52, cancel = true, close = true,
               command = StopProductionAnim},
}
EnableWindow("run", false)
