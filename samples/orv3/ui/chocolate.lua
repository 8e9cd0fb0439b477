FactoryScreen(factory, _AllProducts.bar, ChocolateFactory, {
    help = "Click to shoot each ingredient into a tray. Fill a tray in one colour for a bonus.",
    machine = "image/machine_1",
    colorcount = 2,
    conveyorpath = {{-30, 300}, {80, 300}, {190, 300}, {305, 300}},
    producttime = 1200,
    traycount = 6,
    traytime = 20000,
    trayend = 0.01,
    traypath = {
        {525, 300}, {525, 415}, {426, 500}, {305, 500}, {184, 500}, {85, 415}, {85, 300},
        {85, 185}, {184, 95}, {305, 95}, {426, 95}, {525, 185}, {525, 300},
    },
})
