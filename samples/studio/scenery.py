"""The title, the world map, the ports and what moves in them."""
from random import Random

from canvas import *

MORNING = dict(sky=("#6fc3e0", "#bfe6ee", "#fdf3d8"), sun="#fffbe6", hills=("#9fcfb4", "#6db388", "#4f9c63"),
               sea=("#5cc0c4", "#21809a"), ground=("#f4dfae", "#e3bf84"), palm=MOSS)
EVENING = dict(sky=("#4b3f7a", "#d8708a", "#ffc987"), sun="#ffe9b0", hills=("#b0688a", "#7d4f7c", "#54416c"),
               sea=("#d98a86", "#3b3f72"), ground=("#c99a7c", "#96695f"), palm="#33304f")


def cloud(c, x, y, scale, colour=WHITE):
    with c.at(x, y, scale):
        c.path("M -60 14 C -80 14 -78 -12 -54 -10 C -52 -34 -18 -36 -10 -20 C 2 -42 44 -36 42 -10 "
               "C 72 -16 80 14 58 14 Z", colour)


def palm(c, x, y, scale, colour, mirror=False):
    with c.at(x, y, scale, mirror=mirror):
        c.path("M -6 0 Q -2 -60 18 -110 L 23 -108 Q 6 -60 7 0 Z", BARK if colour == MOSS else colour)
        for degrees in (-150, -110, -62, -20, 20, 165):
            with c.at(20, -110, degrees=degrees):
                c.path("M 0 0 Q 34 -22 64 8 Q 32 -4 0 0 Z", colour, colour, 3)


def ridge(c, random, base, height, colour):
    peaks = [(x, base - height * random.uniform(0.15, 1)) for x in range(-80, 960, 115)]
    c.blob([(-200, base + 60)] + peaks + [(1000, base + 60)], colour)


def sea(c, random, top, colours):
    c.box(0, top, 800, 600 - top, down(top, 600, *colours))
    for _ in range(70):
        x, depth = random.uniform(0, 800), random.random()
        y = top + 6 + depth * (600 - top)
        c.line(f"M {x} {y} L {x + 12 + depth * 44} {y}", "#ffffff38", 1 + depth * 1.6)


def sky(c, light, horizon, sun_x, sun_y):
    c.box(0, 0, 800, horizon, down(0, horizon, *light["sky"]))
    c.disc(sun_x, sun_y, 190, glow(sun_x, sun_y, 190, light["sun"] + "c0", light["sun"] + "30", light["sun"] + "00"))
    c.disc(sun_x, sun_y, 42, light["sun"])


def ship(c, sail=CREAM):
    c.line("M -8 16 L -8 -44 M 20 16 L 20 -30 M 34 12 L 52 4", COCOA, 2)
    c.path("M -10 -42 Q -26 -14 -40 8 L -10 8 Z", sail)
    c.path("M -6 -40 Q 16 -18 16 8 L -6 8 Q 2 -16 -6 -40 Z", sail)
    c.path("M 22 -28 Q 40 -12 48 4 L 22 8 Z", sail)
    c.path("M -8 -44 L 4 -41 L -8 -38 Z", CORAL)
    c.path("M -44 10 L 42 12 Q 34 28 22 28 L -30 28 Q -42 24 -44 10 Z", BARK)
    c.line("M -41 16 L 37 17", GOLD, 1.5)


def title():
    random = Random(3)
    with backdrop("image/title.jpg") as c:
        sky(c, EVENING, 400, 560, 330)
        for x, y, scale in [(110, 90, 1), (690, 130, 1.3), (420, 230, 0.6)]:
            cloud(c, x, y, scale, "#ffffff26")
        c.path("M -20 400 Q 60 290 130 320 Q 190 250 280 350 Q 330 380 380 400 Z", EVENING["hills"][0])
        c.path("M 640 400 Q 720 330 820 350 L 820 400 Z", EVENING["hills"][1])
        sea(c, random, 400, EVENING["sea"])
        for row in range(9):
            half = 58 - row * 4 + random.uniform(-12, 12)
            c.line(f"M {560 - half} {408 + row * 13} L {560 + half} {408 + row * 13}", "#ffe9b080", 3)
        with c.at(610, 440, 2.1):
            ship(c, "#fff0d8")
        c.path("M -10 480 Q 120 470 230 560 Q 270 590 330 600 L -10 600 Z", EVENING["palm"])
        palm(c, 40, 500, 1.9, EVENING["palm"])
        palm(c, 10, 520, 1.2, EVENING["palm"], True)


def harbour(name, light, seed, sun):
    random = Random(seed)
    with backdrop(f"ports/{name}/background.jpg") as c:
        sky(c, light, 300, *sun)
        for index, colour in enumerate(light["hills"]):
            ridge(c, random, 250 + 28 * index, 130 - 30 * index, colour)
        sea(c, random, 370, light["sea"])
        c.path("M 0 310 Q 400 286 800 310 L 800 380 L 0 380 Z", down(295, 380, *light["ground"]))
        c.box(0, 376, 800, 16, light["ground"][1])
        c.box(0, 376, 800, 16, "#00000030")
        c.box(0, 392, 800, 8, "#00000020")
        for x in range(20, 800, 64):
            c.box(x, 368, 9, 34, BARK, radius=3)
        for x, scale, mirror in [(28, 1, False), (282, 0.75, True), (528, 0.85, False), (778, 1.05, True)]:
            palm(c, x, 330, scale, light["palm"], mirror)


def house(c, wall, roof, pane, width=150, height=84):
    """Stands on y = 80."""
    left, top = -width / 2, 80 - height
    c.oval(0, 80, width / 2 + 14, 7, "#00000030")
    c.box(left, top, width, height, wall)
    c.box(left, top, width, 9, "#00000022")
    c.path(f"M {left - 10} {top} L {left + 16} {top - 36} L {-left - 16} {top - 36} L {-left + 10} {top} Z", roof, roof, 4)
    for row in (12, 24):
        c.line(f"M {left + row * 0.7 - 6} {top - row} L {-left - row * 0.7 + 6} {top - row}", "#00000020", 1.5)
    c.path("M -15 80 L -15 50 Q 0 32 15 50 L 15 80 Z", COCOA)
    for x in (left + 16, -left - 42):
        for y in range(int(top) + 18, 56, 40):
            c.box(x, y, 26, 26, pane, CREAM, 3, radius=3)
            c.line(f"M {x + 13} {y} L {x + 13} {y + 26}", CREAM)


def chimney(c, x):
    c.box(x, -76, 22, 70, "#8f4a36")
    c.box(x - 3, -80, 28, 9, COCOA, radius=2)


def awning(c, y, colour):
    for stripe in range(8):
        x = -80 + stripe * 20
        c.path(f"M {x + 3} {y} L {x + 23} {y} L {x + 20} {y + 18} Q {x + 10} {y + 28} {x} {y + 18} Z",
               CREAM if stripe % 2 else colour)


def buildings():
    with sprite("ports/marisol/market", 190, 180) as c:
        house(c, "#f7d489", CORAL, DEEP)
        awning(c, 0, TEAL)
        for x, y in [(-84, 58), (-62, 58), (-73, 37)]:
            c.box(x, y, 21, 21, CARAMEL, BARK, 1.5)
    with sprite("ports/marisol/factory", 210, 180) as c:
        chimney(c, 44)
        house(c, "#c9694a", COCOA, "#ffe2a0", 176, 104)
        c.disc(0, 8, 17, CREAM, GOLD, 3)
        c.box(-7, -2, 14, 20, BARK, radius=2)
    with sprite("ports/marisol/kitchen", 170, 180) as c:
        house(c, "#fbf6ea", TEAL, "#8fd0dc", 132, 78)
        c.disc(0, -16, 10, CREAM)
        for x in (-37, 37):
            c.box(x - 16, 46, 32, 7, CORAL, radius=3)
    with sprite("ports/ambervale/roastery", 210, 180) as c:
        chimney(c, -66)
        house(c, "#a8705a", "#33304f", "#ffd27a", 170, 100)
        c.disc(0, 10, 16, CREAM, GOLD, 3)
        c.oval(0, 10, 7, 10, BARK)
    with sprite("ports/ambervale/casino", 190, 180) as c:
        house(c, "#8a4f86", "#e9a23f", "#ffe9a8")
        awning(c, 0, CORAL)
        c.star(0, -58, 22, 10, 5, GOLD, CREAM)
    with sprite("ports/ambervale/lighthouse", 110, 260) as c:
        c.oval(0, 120, 48, 7, "#00000030")
        c.disc(0, -82, 46, glow(0, -82, 46, "#fff2b8d0", "#fff2b800"))
        c.path("M -34 120 L -19 -62 L 19 -62 L 34 120 Z", "#f6e4d0")
        c.path("M -31 84 L -28 48 L 28 48 L 31 84 Z M -25 11 L -22 -26 L 22 -26 L 25 11 Z", CORAL)
        c.box(-14, -94, 28, 28, "#ffe9a8", COCOA)
        c.box(-26, -68, 52, 8, COCOA, radius=3)
        c.path("M -20 -94 L 0 -114 L 20 -94 Z", COCOA, COCOA)
        c.box(-9, 94, 18, 26, COCOA, radius=4)


def smoke(c, frame):
    for puff in range(4):
        age = (puff + frame / 8) / 4
        c.disc(age * 26 - 12, 34 - age * 62, 5 + age * 9, "#ffffff%02x" % int(170 * (1 - age)))


def port_life():
    with sprite("ports/boat", 110, 96) as c:
        ship(c)
    with sprite("ports/cloud", 160, 80) as c:
        cloud(c, 0, 8, 1, "#ffffffb0")
    with sprite("ports/gull", 30, 14) as c:
        c.line("M -13 0 Q -6 -7 0 3 Q 6 -7 13 0", WHITE, 2.2)
    sheet("ports/smoke", 60, 90, 8, smoke, 110)


def island(c, random, x, y, across, tall):
    radii = [random.uniform(0.72, 1.12) for _ in range(15)]

    def shore(grow):
        points = [around(0, 0, radius, 24 * index) for index, radius in enumerate(radii)]
        return [(x + px * (across + grow), y + py * (tall + grow)) for px, py in points]

    for grow, colour in [(30, "#ffffff1c"), (15, "#ffffff30"), (0, "#f4dfae"), (-11, "#8cc276"), (-34, "#74b068")]:
        c.blob(shore(grow), colour)
    trees = [(x + random.uniform(-0.42, 0.42) * across, y + random.uniform(-0.42, 0.3) * tall) for _ in range(across // 14)]
    for index, place in enumerate(sorted(trees, key=lambda tree: tree[1])):
        with c.at(*place):
            if index % 3:
                c.line("M 0 0 L 0 7", BARK)
                c.disc(0, -2, 6, MOSS)
            else:
                c.path("M -18 8 L 0 -20 L 18 8 Z", "#9b8a72")
                c.path("M 0 -20 L 18 8 L 4 8 Z", "#00000024")


def marker(c, colour, radius=8):
    c.disc(0, 0, radius, colour, WHITE, 2.5)


def new_port(c, frame):
    c.disc(0, 0, 9 + frame * 1.8, "#ffffff%02x" % (170 - frame * 28))
    marker(c, GOLD)


def factory_port(c, frame, colour):
    with c.at(0, 0, degrees=frame * 11.25):
        c.star(0, 0, 12, 8.5, 8, colour, WHITE, 2)
    c.disc(0, 0, 3.5, WHITE)


def sailing(c, frame):
    """The first half of the frames head east."""
    with c.at(0, -10, 0.5, mirror=frame >= 4):
        ship(c)


def world_map():
    random = Random(11)
    with backdrop("image/worldmap.jpg") as c:
        c.box(0, 0, 800, 600, glow(400, 250, 520, "#7fcfd0", "#55b2bd", "#2f8aa3"))
        for at in range(0, 800, 80):
            c.line(f"M {at} 0 L {at} 600 M 0 {at} L 800 {at}", "#ffffff16", 1)
        for _ in range(34):
            with c.at(random.uniform(0, 800), random.uniform(0, 500)):
                c.line("M -10 0 Q -5 -5 0 0 Q 5 -5 10 0", "#ffffff58", 1.5)
        for shape in [(150, 300, 130, 105), (640, 150, 140, 100), (250, 70, 95, 58), (600, 400, 80, 55)]:
            island(c, random, *shape)
        c.disc(738, 424, 32, None, "#ffffff90", 1.5)
        with c.at(738, 424, degrees=45):
            c.star(0, 0, 28, 7, 4, "#ffffff90")
        c.star(738, 424, 44, 8, 4, CREAM, DEEP, 1)
    with sprite("image/worldmap_clouds", 800, 160) as c:
        for x, y, scale in [(-290, -30, 0.7), (-40, 44, 0.5), (220, -10, 0.85)]:
            cloud(c, x, y, scale, "#ffffff60")
    with sprite("image/port_visited", 24, 24) as c:
        marker(c, CORAL)
    with sprite("image/port_current", 44, 44) as c:
        c.disc(0, 0, 18, "#f3b84160", GOLD, 3)
    with sprite("image/traveldot", 8, 8) as c:
        c.disc(0, 0, 2.6, WHITE)
    sheet("image/port_locked", 24, 24, 1, lambda c, frame: marker(c, SLATE, 7))
    sheet("image/port_new", 40, 40, 6, new_port, 120)
    sheet("image/factory", 30, 30, 4, lambda c, frame: factory_port(c, frame, BARK), 120)
    sheet("image/travel_sea", 58, 68, 8, sailing)
    sheet("image/travel_air", 44, 100, 1, balloon)


def balloon(c, _frame):
    c.line("M -12 -16 L -5 0 M 12 -16 L 5 0", COCOA, 1)
    for across, colour in [(19, CORAL), (12, CREAM), (5, CORAL)]:
        c.oval(0, -28, across, 20, colour)
    c.box(-6, -2, 12, 9, BARK, radius=2)


def captain(c, frame):
    """Frame 0 is the figure; 1 and 2 are the whole figure again with a frown and a smile, as they are drawn over
    frame 0: an overlay of the face alone would leave the edge of its own circle on the face."""
    skin = "#d99a6c"
    c.path("M -44 -30 Q -60 30 -38 52 L 38 52 Q 60 30 44 -30 Z", COCOA)
    c.path("M -72 100 Q -70 50 -18 42 L 18 42 Q 70 50 72 100 Z", DEEP)
    c.path("M -18 42 L 0 84 L 18 42 Z", CREAM)
    c.box(-12, 24, 24, 26, "#c4845a", radius=10)
    c.oval(0, -8, 38, 44, skin)
    c.path("M -66 -36 Q -40 -56 -30 -78 Q 0 -96 30 -78 Q 40 -56 66 -36 Q 0 -52 -66 -36 Z", DEEP, GOLD, 3)
    c.star(0, -66, 8, 3.5, 5, GOLD)
    for side in (-1, 1):
        c.disc(side * 39, 12, 5, None, GOLD)
        c.box(side * 50 - 15, 54, 30, 8, GOLD, radius=4)
    # The frown's brows rise to the middle; the smile's are raised and arched, as a glad face's are.
    slant, arch, smile = [(0, 0, 5), (4, 0, -7), (0, 3, 13)][frame]
    for side in (-1, 1):
        c.oval(side * 14, -8, 3.5, 4.5, COCOA)
        inner, outer = -19 - slant - arch, -19 + slant / 2 - arch
        c.line(f"M {side * 8} {inner} Q {side * 14.5} {(inner + outer) / 2 - 2 * arch} {side * 21} {outer}", COCOA, 2.5)
        c.disc(side * 21, 5, 6, "#e2624a40")
    c.line(f"M -11 16 Q 0 {16 + smile} 11 16", "#8e3222", 3)


def make():
    title()
    harbour("marisol", MORNING, 5, (660, 80))
    harbour("ambervale", EVENING, 8, (300, 170))
    buildings()
    port_life()
    world_map()
    sheet("characters/captain", 150, 200, 3, captain)
