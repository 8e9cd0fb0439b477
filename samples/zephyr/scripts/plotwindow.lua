-- The level's stories, one page after the other, over the shop floor. The engine closes this modal by its name.

MakeDialog{
    name = "plot_modal",
    VPlotWindow{name = "plot", w = 800, h = 600},
}
