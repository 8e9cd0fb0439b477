"""The pictures and sounds of ../orv1, the first game's sample: Sugarbrook."""
from pathlib import Path

import canvas
from canvas import *
import controls
import sounds

ORV1 = Path(__file__).resolve().parent.parent / "orv1"

PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
        5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def title():
    with backdrop("image/title.jpg") as c:
        c.box(0, 0, 800, 600, down(0, 600, "#f6d9b8", "#e7a87c", "#a35d45"))
        for x, y, r in [(120, 470, 160), (380, 520, 210), (660, 480, 180)]:
            c.disc(x, y, r, "#7d4a3a80")
        c.box(0, 540, 800, 60, BARK)
        for x in range(20, 800, 70):
            c.box(x, 548, 40, 10, CARAMEL, radius=4)


def dice():
    for face, pips in PIPS.items():
        with sprite(f"image/die{face}", 56, 56) as c:
            c.box(-25, -25, 50, 50, CREAM, BARK, 2, radius=9)
            for px, py in pips:
                c.disc(px * 13, py * 13, 5, COCOA)


def logo():
    with backdrop("logo/bg1.png", 350, 200) as c:
        c.box(0, 0, 350, 200, down(0, 200, DEEP, TEAL), radius=24)
        c.box(8, 8, 334, 184, None, GOLD, 4, radius=18)
    with sprite("logo/logo1", 90, 90) as c:
        c.disc(0, 0, 40, glow(-10, -10, 50, "#f8c96b", CARAMEL), BARK, 3)
        c.star(0, 0, 26, 12, 6, CREAM)


def star():
    with sprite("image/star", 64, 64) as c:
        c.star(0, 0, 30, 13, 5, GOLD, "#b47a10", 2)


# The product pictures that the finale throws and the factory boxes, by the names that the engine asks for.
ITEMS = ["milkbar", "xdark_sq", "cashew_dark_sq", "almond_dark_sq", "hazelnut_milk_sq", "cherry_squares",
         "cinnamon_squares", "caramel_squares", "hazelnut_squares", "coffee_squares", "mint_squares", "almond_squares",
         "cherry_van_squares", "cinnamon_van_squares", "milk_van_squares", "hazelnut_van_squares", "almond_van_squares",
         "milk_choc_infusion", "vanilla_almond_infusion", "coconut_infusion", "cherry_infusion", "lemon_infusion",
         "coffee_infusion", "cinnamon_infusion", "raspberry_infusion", "mint_infusion", "maha_cherry_infusion",
         "quito_coffee_infusion", "colo_raspberry_infusion", "colo_coffee_almond_infusion",
         "maha_mint_raspberry_infusion", "sula_macadamia_infusion", "cacao_blend_infusion", "milk_truffles",
         "mint_choco_truffles", "dark_truffles", "almond_choco_truffles", "caramel_truffles", "coconut_lemon_truffles",
         "coffee_cinnamon_truffles", "hazelnut_milk_truffles", "maha_cinnamon_cherry_truffles",
         "sula_lemon_macadamia_truffles", "colo_coffee_caramel_truffles", "trin_almond_vanilla_truffles",
         "blend_mint_coffee_truffles", "blend_raspberry_coconut_truffles", "milk_blend_truffles",
         "exdark_blend_truffles"]
FILLINGS = [CARAMEL, CORAL, LEAF, GOLD, TEAL, SAND, "#8a4f9e", "#d9486b"]


def items():
    for index, name in enumerate(ITEMS):
        with sprite(f"item/{name}", 44, 44) as c:
            if name.endswith("truffles"):
                c.disc(0, 2, 17, down(-15, 19, "#7a4a33", COCOA), "#2a140c", 1.5)
                c.line("M -9 -4 Q 0 -11 9 -4", FILLINGS[index % len(FILLINGS)], 3)
            elif name.endswith("infusion"):
                c.box(-17, -17, 34, 34, down(-17, 17, "#8b5a3c", BARK), "#2a140c", 1.5, radius=6)
                c.disc(0, 0, 8, FILLINGS[index % len(FILLINGS)])
            else:
                c.box(-19, -13, 38, 26, down(-13, 13, "#8b5a3c", COCOA), "#2a140c", 1.5, radius=3)
                for x in (-9, 9):
                    c.box(x - 7, -9, 14, 18, None, FILLINGS[index % len(FILLINGS)], 1.5, radius=2)


def frame_pieces():
    """The first game's border: four corners and the two edge tiles."""
    for name, (x, y) in {"frameul": (1, 1), "frameur": (-1, 1), "framell": (1, -1), "framelr": (-1, -1)}.items():
        with sprite(f"image/{name}", 24, 24) as c:
            c.box(-12, -12, 24, 24, None)
            c.disc(0, 0, 10, GOLD, BARK, 2)
            c.disc(4 * x, 4 * y, 3, CREAM)
    with backdrop("image/frameh.png", 24, 12) as c:
        c.box(0, 2, 24, 8, CARAMEL, BARK, 1.5)
    with backdrop("image/framev.png", 12, 24) as c:
        c.box(2, 0, 8, 24, CARAMEL, BARK, 1.5)


def factory_parts():
    with sprite("image/fac_wheel", 420, 420) as c:
        c.disc(0, 0, 200, None, STEEL, 14)
        for spoke in range(8):
            c.line("M 0 0 L %f %f" % around(0, 0, 196, spoke * 45), SLATE, 8)
        c.disc(0, 0, 30, SLATE, STEEL, 4)
    with backdrop("image/fac_wheel_mask.png", 420, 420) as c:
        c.box(0, 0, 420, 420, "#000000")
        c.disc(210, 210, 207, WHITE)
    for name, radius, teeth in [("fac_flywheel", 56, 10), ("fac_gear", 28, 8), ("fac_smallwheel", 18, 6)]:
        with sprite(f"image/{name}", 2 * radius + 8, 2 * radius + 8) as c:
            c.star(0, 0, radius, radius * 0.78, teeth, STEEL, SLATE, 2)
            c.disc(0, 0, radius * 0.3, SLATE)
    with sprite("image/fac_plate", 60, 20) as c:
        c.oval(0, 0, 28, 8, WHITE, STEEL, 2)
    with sprite("image/fac_machineover", 200, 300) as c:
        c.box(-90, -140, 180, 280, "#00000000", SLATE, 6, radius=20)
    with sprite("image/fac_upperarm", 40, 160) as c:
        c.box(-12, -76, 24, 152, STEEL, SLATE, 2, radius=10)
    with sprite("image/fac_lowerarm", 30, 120) as c:
        c.box(-9, -56, 18, 112, STEEL, SLATE, 2, radius=8)
    with sprite("image/fac_cratefront", 120, 80) as c:
        c.box(-58, -38, 116, 76, CARAMEL, BARK, 3, radius=4)
    with sprite("image/fac_cratelid", 120, 30) as c:
        c.box(-60, -12, 120, 24, SAND, BARK, 3, radius=4)
    with sprite("image/fac_bellows", 100, 60) as c:
        c.box(-48, -28, 96, 56, CORAL, BARK, 2, radius=14)
    with sprite("image/missed_ingredient", 40, 40) as c:
        c.disc(0, 0, 17, "#00000030", CORAL, 3)
        c.line("M -9 -9 L 9 9 M 9 -9 L -9 9", CORAL, 4)
    with sprite("image/traveldot", 8, 8) as c:
        c.disc(0, 0, 3, CORAL, CREAM, 1)


def audio():
    effects = {"window_open": sounds.phrase([7, 12]), "window_close": sounds.phrase([12, 7]),
               "money_earned": sounds.phrase([12, 16, 19, 24], 0.05), "ui_click": sounds.phrase([19], ring=0.06),
               "click_2": sounds.phrase([24], ring=0.05), "dice_game_roll": sounds.noise(1.5, 0.3, lambda t: 0.4),
               "dice_game_win": sounds.phrase([0, 4, 7, 12, 16], ring=0.6), "dice_game_lose": sounds.phrase([-1, -5, -8], 0.12),
               "dice_game_tie": sounds.phrase([7, 7]), "medal_fanfare": sounds.phrase([0, 7, 12, 19], ring=0.5)}
    for name, samples in effects.items():
        write_sound(f"audio/sfx/{name}.ogg", samples)
    for index in range(1, 6):
        write_sound(f"audio/sfx/typing_0{index}.ogg", sounds.phrase([20 + index], ring=0.03))
    tune = sounds.music()
    write_sound("audio/music/title.ogg", tune[: len(tune) // 4])
    write_sound("audio/music/theme.ogg", tune[len(tune) // 4: len(tune) // 2])


def write_sound(name, samples):
    # The writer of the sounds keeps the tree it was loaded with, so it is given this one for the call.
    saved, sounds.TREE = sounds.TREE, ORV1
    try:
        sounds.write(name, samples)
    finally:
        sounds.TREE = saved


def make():
    saved, canvas.TREE = canvas.TREE, ORV1
    try:
        controls.buttons()
        controls.frame()
        controls.cursors()
        title()
        dice()
        logo()
        star()
        items()
        frame_pieces()
        factory_parts()
        audio()
    finally:
        canvas.TREE = saved
