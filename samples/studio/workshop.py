"""Ingredients, products, and the parts of the factories and the other minigames."""
from canvas import *


def cacao(c):
    with c.at(0, 0, degrees=35):
        c.path("M 0 -28 C 22 -16 20 16 0 28 C -20 16 -22 -16 0 -28 Z", "#d9772f", "#8a4216")
        c.line("M 0 -26 Q 12 0 0 26 M 0 -26 Q -12 0 0 26", "#8a4216", 1.5)


def sugar(c):
    for corners, colour in [("0 -22 L 21 -11 L 0 0 L -21 -11", WHITE), ("-21 -11 L 0 0 L 0 24 L -21 12", "#f4dfe8"),
                            ("21 -11 L 0 0 L 0 24 L 21 12", "#e0bccd")]:
        c.path(f"M {corners} Z", colour, "#a87890", 1.5)


def milk(c):
    c.path("M -7 -22 L 7 -22 Q 7 -12 14 -4 L 14 26 L -14 26 L -14 -4 Q -7 -12 -7 -22 Z", WHITE, DEEP)
    c.box(-14, 4, 28, 13, "#58aee0")
    c.box(-9, -28, 18, 7, "#58aee0", DEEP, 1.5, radius=2)


def coffee(c):
    with c.at(0, 0, degrees=-30):
        c.oval(0, 0, 18, 25, "#7a4526", COCOA)
        c.line("M 0 -23 C 10 -8 -10 8 0 23", SAND, 2.5)


def bar(c):
    with c.at(0, 0, degrees=12):
        c.box(-32, -50, 64, 70, COCOA, radius=5)
        for square in range(6):
            c.box(-28 + square % 3 * 19.5, -46 + square // 3 * 22, 17, 19, BARK, radius=2)
        c.box(-35, -4, 70, 54, CORAL, radius=4)
        c.box(-35, -6, 70, 8, GOLD)
        c.star(0, 26, 13, 6, 5, CREAM)


def cup(c):
    c.oval(0, 38, 52, 10, CREAM, CARAMEL)
    c.disc(38, 4, 14, None, TEAL, 7)
    c.path("M -38 -18 L 38 -18 C 38 50 -38 50 -38 -18 Z", TEAL)
    c.oval(0, -18, 38, 9, BARK, CREAM, 3)


def items():
    for draw in (cacao, sugar, milk, coffee):
        with sprite(f"items/{draw.__name__}_big", 60, 60) as c:
            draw(c)
        with sprite(f"items/{draw.__name__}", 36, 36) as c, c.at(0, 0, 0.6):
            draw(c)
    for draw in (bar, cup):
        with sprite(f"items/{draw.__name__}_big", 120, 120) as c:
            draw(c)


def hall():
    with backdrop("image/factory_hall.jpg") as c:
        c.box(0, 0, 800, 600, down(0, 600, "#f6e3bd", "#e2bd8a"))
        for row in range(25):
            for column in range(14):
                c.box(column * 62 - row % 2 * 31, row * 24, 59, 21, "#ffffff1a", radius=3)
        c.box(0, 540, 800, 60, down(540, 600, CARAMEL, BARK))
        c.box(612, 0, 188, 600, down(0, 600, DEEP, "#143f4b"))
        c.box(608, 0, 5, 600, GOLD)
        c.box(680, 380, 30, 140, "#00000040", radius=8)
        for slot in range(3):
            c.disc(660 + slot * 44, 168, 17, "#00000040")


def gun(c, frame):
    kick = [0, 9, 5, 0][frame]
    c.box(-17, -42 + kick, 34, 26, SLATE, radius=4)
    c.box(-21, -46 + kick, 42, 9, GOLD, radius=4)
    c.disc(0, 0, 26, None, SLATE, 7)


def sparkle(c, frame):
    """The last frame is empty: it is what a tray shows at rest."""
    for spark in range(10 if frame < 5 else 0):
        c.star(*around(0, 0, 24 + frame * 11, spark * 36), 11 - frame * 1.5, 3, 4, "#fff3b0")


def machine(c, height):
    c.box(-84, -height / 2, 168, height, down(-height / 2, height / 2, "#4fb3b5", TEAL), GOLD, 4, radius=22)


def tray_and_gun():
    with sprite("image/tray3", 152, 152) as c:
        c.disc(0, 0, 73, CREAM, CARAMEL, 4)
        for slot in range(3):
            c.disc(*around(0, 0, 50, slot * 120), 20, SAND)
        c.disc(0, 0, 9, STEEL, SLATE)
    with sprite("image/tray3_ring", 152, 152) as c:
        c.disc(0, 0, 72, None, WHITE, 7)
    with sprite("image/item_ring", 46, 46) as c:
        c.disc(0, 0, 20, "#ffffff50", WHITE, 4)
    for part in range(1, 5):
        with sprite(f"image/tray_arm_{part}", 16, 120) as c:
            c.box(part - 7, -60, 14 - 2 * part, 120, STEEL, SLATE, 1)
    with sprite("image/ingredient_arm_1", 8, 300) as c:
        c.box(-3, -150, 6, 300, STEEL)
    with sprite("image/ingredient_arm_2", 12, 116) as c:
        c.box(-4, -58, 8, 116, SLATE, radius=3)
    for finger in (1, 2):
        with sprite(f"image/ingredient_finger_{finger}", 44, 52) as c, c.at(0, 0, mirror=finger == 2):
            c.line("M 6 22 Q -16 22 -17 2", SLATE, 3)
    with sprite("image/gun_base", 84, 84) as c:
        c.disc(0, 0, 38, CREAM, GOLD, 5)
    sheet("image/gun", 64, 100, 4, gun, 40, repeat=False)
    sheet("image/powerup", 160, 160, 6, sparkle, 60, repeat=False)


def machines():
    with sprite("image/machine_1", 176, 196) as c:
        machine(c, 188)
    for finger, y in [("upper", -52), ("lower", 52)]:
        with sprite(f"image/machine_stack_finger_{finger}", 56, 134) as c:
            c.line(f"M 13 {y} Q -20 {y * 0.7} -16 {y * 0.2}", STEEL, 7)
    with sprite("image/machine_2", 176, 236) as c, c.at(0, 8):
        machine(c, 212)
    with sprite("image/machine_meter", 76, 60) as c:
        c.box(-30, -28, 66, 56, CREAM, radius=8)
        c.box(23, -24, 6, 48, down(-24, 24, LEAF, GOLD, CORAL), radius=3)
    with sprite("image/machine_needle", 18, 6) as c:
        c.box(-8, -2, 16, 4, COCOA, radius=2)
    with sprite("image/conveyor_belt", 416, 450) as c:
        c.box(-208, -225, 416, 450, SLATE)
        c.box(-200, -225, 400, 450, "#d9dfdc")
    with sprite("image/conveyor_belt_wide_seam", 400, 4) as c:
        c.box(-200, -1, 400, 2, STEEL)
    with sprite("image/conveyor_belt_gridtarget", 50, 50) as c:
        c.box(-23, -23, 46, 46, None, CORAL, 3, radius=8)
    for hood in ("upper", "lower"):
        with sprite(f"image/conveyor_base_mask_{hood}", 440, 64) as c:
            c.box(-217, -29, 434, 58, down(-29, 29, "#4fb3b5", TEAL), GOLD, 4, radius=14)


def crate_front(c):
    c.box(-56, -18, 112, 66, down(-18, 48, "#d9a05e", CARAMEL), BARK, 4, radius=4)
    c.line("M -54 4 L 54 4 M -54 26 L 54 26 M -42 -16 L -42 46 M 42 -16 L 42 46", "#6b412970", 3)


def crates():
    with sprite("image/box_open", 130, 110) as c:
        c.path("M -56 -18 L -46 -40 L 46 -40 L 56 -18 Z", COCOA, BARK, 4)
    with sprite("image/box_open_mask", 130, 110) as c:
        crate_front(c)
    with sprite("image/box_closed", 130, 110) as c:
        c.path("M -56 -18 L -46 -40 L 46 -40 L 56 -18 Z", "#e8bb7e", BARK, 4)
        crate_front(c)
    whammy()


def whammy():
    """What an empty crate holds."""
    with sprite("image/whammy_devil", 64, 56) as c:
        for mirror in (False, True):
            with c.at(0, 0, mirror=mirror):
                c.line("M 12 8 L 26 14 M 10 12 L 22 22 M 14 0 L 22 -10 M 6 -4 L 6 -12", CORAL, 3)
                c.disc(23, -15, 7, CORAL)
                c.disc(6, -13, 3, COCOA, WHITE, 1.5)
        c.oval(0, 5, 18, 12, CORAL)


def amusements():
    # The wheels roll behind the cabinet, and show through its windows.
    with backdrop("image/slot_cabinet.png", 370, 230) as c:
        c.box(45, 6, 280, 218, down(6, 224, "#a35c9d", "#6d3b70"), GOLD, 5, radius=26)
        for bulb in range(9):
            c.disc(81 + bulb * 26, 28, 5, "#ffe9a8")
        c.star(185, 66, 20, 9, 5, GOLD, CREAM)
        c.box(135, 196, 100, 14, COCOA, radius=7)
        c.pen.set_operator(cairo.OPERATOR_CLEAR)
        c.box(85, 102, 200, 72, WHITE, radius=6)
        c.pen.set_operator(cairo.OPERATOR_OVER)
        c.box(85, 102, 200, 72, down(102, 174, "#00000060", "#00000000", "#00000000", "#00000060"), GOLD, 4, radius=6)
        c.line("M 135 102 L 135 174 M 185 102 L 185 174 M 235 102 L 235 174", GOLD, 2)
        c.path("M 72 131 L 84 138 L 72 145 Z M 298 131 L 286 138 L 298 145 Z", CREAM)
    with sprite("glitz/dollars_big", 22, 22) as c:
        c.disc(0, 0, 9, GOLD, "#b47a10")
    for name, colour in [("blue", "#7fd4ff"), ("red", "#ff7a6b"), ("yellow", "#ffe27a"), ("green", "#9bf08a")]:
        with sprite(f"glitz/firework_{name}", 28, 28) as c:
            c.disc(0, 0, 13, glow(0, 0, 13, colour, colour + "00"))
            c.star(0, 0, 11, 2.5, 4, WHITE)


def truffles():
    """Layers for the designer. They are light, to take any tint."""
    layers = {
        "layer1_round": lambda c: c.oval(0, 4, 46, 42, glow(-12, -12, 70, WHITE, "#9a9a9a")),
        "layer1_square": lambda c: c.box(-42, -36, 84, 80, glow(-12, -12, 80, WHITE, "#9a9a9a"), radius=16),
        "layer2_cap": lambda c: c.path("M -36 -6 C -36 -46 36 -46 36 -6 Q 28 10 20 -4 Q 10 18 0 0 Q -12 12 -18 -4 "
                                       "Q -28 12 -36 -6 Z", WHITE),
        "layer2_stripes": lambda c: c.line("M -32 -12 L -14 30 L -10 -28 L 8 34 L 12 -28 L 30 22", WHITE, 4),
        "layer3_star": lambda c: c.star(0, -22, 15, 7, 5, WHITE, "#b0b0b0", 1.5),
        "layer3_pearl": lambda c: c.disc(0, -24, 10, WHITE, "#b0b0b0", 1.5),
        "layer4_cup": lambda c: c.path("M -52 22 L -40 54 L 40 54 L 52 22 L 39 28 L 26 22 L 13 28 L 0 22 L -13 28 "
                                       "L -26 22 L -39 28 Z", WHITE, "#b0b0b0", 1.5),
    }
    for name, draw in layers.items():
        with sprite(f"custom/truffle/{name}", 120, 120) as c:
            draw(c)
    with sprite("custom/truffle/layer1_round_highlight", 120, 120) as c:
        c.line("M -34 2 Q -34 -18 -18 -26", "#ffffff70", 5)


def make():
    items()
    hall()
    tray_and_gun()
    machines()
    crates()
    amusements()
    truffles()
