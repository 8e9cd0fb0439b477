"""The scenes of Sugarbrook beyond its menu: the sweet factory, the map, the gallery, the credits and the finale."""
import math
import random
from pathlib import Path

import canvas
from canvas import *
from first_game import write_sound
import scenery
import sounds

ORV1 = Path(__file__).resolve().parent.parent / "orv1"

CANDY = ["#7a3b1f", "#a0522d", "#d2a36c", "#f0d9b5", "#e2624a", "#62a856", "#f3b841", "#2f8f93", "#c94f7c", "#8b5fbf",
         "#ffffff", "#3d2419"]

# The names that the finale throws, in its order.
FINALE_ITEMS = [
    "xdark_sq", "cashew_dark_sq", "almond_dark_sq", "hazelnut_milk_sq", "cherry_squares", "cinnamon_squares",
    "caramel_squares", "hazelnut_squares", "coffee_squares", "mint_squares", "almond_squares", "cherry_van_squares",
    "cinnamon_van_squares", "milk_van_squares", "hazelnut_van_squares", "almond_van_squares", "milk_choc_infusion",
    "vanilla_almond_infusion", "coconut_infusion", "cherry_infusion", "lemon_infusion", "coffee_infusion",
    "cinnamon_infusion", "raspberry_infusion", "mint_infusion", "maha_cherry_infusion", "quito_coffee_infusion",
    "colo_raspberry_infusion", "colo_coffee_almond_infusion", "maha_mint_raspberry_infusion", "sula_macadamia_infusion",
    "cacao_blend_infusion", "milk_truffles", "mint_choco_truffles", "dark_truffles", "almond_choco_truffles",
    "caramel_truffles", "coconut_lemon_truffles", "coffee_cinnamon_truffles", "hazelnut_milk_truffles",
    "maha_cinnamon_cherry_truffles", "sula_lemon_macadamia_truffles", "colo_coffee_caramel_truffles",
    "trin_almond_vanilla_truffles", "blend_mint_coffee_truffles", "blend_raspberry_coconut_truffles",
    "milk_blend_truffles", "exdark_blend_truffles",
]


def ingredients():
    with sprite("item/cocoa", 36, 36) as c:
        c.oval(0, 0, 30, 20, BARK, COCOA, 2)
        c.line("M -10 0 L 10 0", "#00000055", 2)
    with sprite("item/milk", 36, 36) as c:
        c.box(-9, -12, 18, 26, WHITE, SLATE, 2, radius=4)
        c.box(-9, -2, 18, 8, TEAL)
    with sprite("item/sugar", 36, 36) as c:
        c.box(-11, -11, 22, 22, CREAM, SAND, 2, radius=3)
    with sprite("item/milkbar", 60, 40) as c:
        c.box(-26, -14, 52, 28, CARAMEL, BARK, 2, radius=5)
        for x in (-14, 0, 14):
            c.box(x - 5, -9, 10, 18, "#ffffff30", radius=2)


def wheel():
    with sprite("image/fac_wheel", 460, 460) as c:
        c.disc(0, 0, 225, glow(0, 0, 225, "#e9d3ad", "#c9a676"), BARK, 14)
        c.disc(0, 0, 60, STEEL, SLATE, 4)
        for spoke in range(12):
            x, y = around(0, 0, 222, spoke * 30)
            c.line(f"M 0 0 L {x} {y}", SLATE, 8)
    with sprite("image/fac_wheel_mask", 460, 460) as c:
        c.box(-230, -230, 460, 460, "#000000")
        c.disc(0, 0, 230, WHITE)
    with sprite("image/fac_flywheel", 90, 90) as c:
        c.disc(0, 0, 40, STEEL, SLATE, 5)
        for spoke in range(6):
            c.line("M 0 0 L %f %f" % around(0, 0, 38, spoke * 60), SLATE, 5)
    with sprite("image/fac_gear", 60, 60) as c:
        c.star(0, 0, 27, 20, 10, GOLD, "#a07020", 2)
        c.disc(0, 0, 7, BARK)
    with sprite("image/fac_smallwheel", 40, 40) as c:
        c.disc(0, 0, 17, STEEL, SLATE, 3)
        c.line("M -15 0 L 15 0 M 0 -15 L 0 15", SLATE, 3)
    with sprite("image/fac_plate", 50, 16) as c:
        c.box(-23, -6, 46, 12, STEEL, SLATE, 2, radius=4)


def trays():
    for name, fill in [("tray3", CREAM), ("traycomplete3", GOLD)]:
        with sprite(f"image/{name}", 150, 150) as c:
            c.disc(0, 0, 70, fill + "dd", BARK, 4)
            for slot in range(3):
                c.disc(*around(0, 0, 50, slot * 120), 20, "#00000022", CARAMEL, 2)
    with sprite("image/missed_ingredient", 44, 44) as c:
        c.box(-20, -20, 40, 40, "#e2624a88", CORAL, 2, radius=6)
    canvas.sheet("image/powerup", 120, 120, 6, lambda c, i: c.star(0, 0, 20 + 9 * i, 8 + 5 * i, 8, "#f3b84180", GOLD, 2))
    canvas.sheet("image/gun_shoot", 60, 100, 3, gun)


def gun(c, frame):
    # The barrel points down: the engine turns it toward the mouse from there.
    recoil = [0, -8, -4][frame]
    c.box(-12, -20 + recoil, 24, 60, STEEL, SLATE, 3, radius=6)
    c.disc(0, 0, 24, BARK, COCOA, 3)
    if frame == 1:
        c.disc(0, 44, 10, GOLD)


def machine():
    with sprite("image/fac_machineover", 220, 260) as c:
        # The top edge stays below the engine's second row of missed ingredients, which ends at y 212 on the floor.
        c.path("M -100 -86 L 100 -86 L 100 120 L -100 120 Z M -70 -74 L -70 80 L 70 80 L 70 -74 Z",
               "#5d6b73ee", COCOA, 3)
        for x, y in [(-85, -80), (85, -80), (-85, 105), (85, 105)]:
            c.disc(x, y, 5, STEEL)
    for name, width in [("fac_upperarm", 150), ("fac_lowerarm", 140)]:
        with backdrop(f"image/{name}.png", width, 26) as c:
            c.box(0, 4, width - 10, 18, STEEL, SLATE, 2, radius=6)
            c.path(f"M {width - 12} 0 L {width} 13 L {width - 12} 26 Z", SLATE)
    with sprite("image/fac_bellows", 110, 70) as c:
        for fold in range(5):
            c.box(-50 + fold * 4, -30 + fold * 12, 100 - fold * 8, 10, CARAMEL, BARK, 2, radius=3)
    with sprite("image/fac_cratefront", 130, 90) as c:
        c.box(-60, -40, 120, 80, "#a0522d", BARK, 3, radius=4)
        for y in (-18, 6, 28):
            c.line(f"M -56 {y} L 56 {y}", BARK, 2)
    with sprite("image/fac_cratelid", 130, 24) as c:
        c.box(-62, -8, 124, 16, CARAMEL, BARK, 3, radius=4)


def factory_floor():
    with backdrop("image/factory.jpg") as c:
        c.box(0, 0, 800, 600, down(0, 600, "#d9c3a5", "#b79a78", "#7d6148"))
        c.box(0, 580, 800, 20, BARK)
        c.box(0, 560, 310, 22, "#5d6b73", COCOA, 2)
        c.box(290, 300, 20, 280, "#5d6b73", COCOA, 2)
        c.box(610, 0, 190, 600, "#00000018")


def map_art():
    with backdrop("image/map.jpg") as c:
        c.box(0, 0, 800, 600, down(0, 600, "#7cc4d0", "#4ea0b4"))
        rng = random.Random(4)
        for x, y, across, tall in [(190, 220, 110, 80), (560, 380, 130, 90), (650, 120, 70, 45)]:
            scenery.island(c, rng, x, y, across, tall)
        c.line("M 150 360 L 360 330 L 560 300", "#fbf1dc99", 3)
    for name, draw in [("icon_boat", boat), ("icon_train", train), ("icon_airship", airship)]:
        canvas.sheet(f"image/{name}", 56, 44, 2, draw)
    with sprite("image/traveldot", 8, 8) as c:
        c.disc(0, 0, 3, CREAM, COCOA, 1)
    with sprite("image/port_marker", 24, 24) as c:
        c.disc(0, 0, 9, CORAL, COCOA, 2)


# The vehicles face left, as the engine expects; it mirrors them on the way right.
def boat(c, frame):
    c.path("M -24 2 L 24 2 L 16 14 L -18 14 Z", BARK, COCOA, 2)
    c.path(f"M 2 0 L 2 -20 L {-14 - frame * 2} 0 Z", CREAM, COCOA, 1.5)


def train(c, frame):
    c.box(-24, -10, 40, 18, CORAL, COCOA, 2, radius=3)
    c.box(10, -18, 10, 10, SLATE)
    for x in (-16, 0, 12):
        c.disc(x, 12, 5 + frame, COCOA)


def airship(c, frame):
    c.oval(0, -6, 46, 20, SAND, BARK, 2)
    c.box(-8, 6, 16, 7, BARK)
    c.line(f"M 22 {-6 + frame * 3} L 27 {-10 + frame * 6}", COCOA, 2)


def gallery_art():
    with backdrop("image/gallery.jpg") as c:
        c.box(0, 0, 800, 380, down(0, 380, "#9fd3e6", "#fbe4c8"))
        c.disc(620, 110, 42, "#f8c96b")
        c.box(0, 380, 800, 220, down(380, 600, "#8fbf6a", "#4d8a45"))
        for x, y in [(90, 420), (280, 470), (520, 430), (700, 480)]:
            c.disc(x, y, 50, "#3c7d4c99")
    with sprite("image/cloud", 120, 60) as c:
        scenery.cloud(c, 0, 6, 0.9)
    canvas.sheet("image/bird", 40, 30, 4, bird)
    with sprite("image/flower", 40, 40) as c:
        for petal in range(6):
            c.disc(*around(0, 0, 9, petal * 60), 7, CORAL)
        c.disc(0, 0, 6, GOLD)
    with sprite("image/shop_jar", 70, 90) as c:
        c.box(-26, -30, 52, 66, "#fbf1dccc", BARK, 3, radius=12)
        c.box(-20, -40, 40, 12, CARAMEL, BARK, 2, radius=4)
        for x, y in [(-10, 0), (8, 12), (-4, 22), (10, -12)]:
            c.disc(x, y, 7, CORAL)
    with sprite("image/shop_box", 90, 70) as c:
        c.box(-40, -24, 80, 50, TEAL, DEEP, 3, radius=6)
        c.line("M 0 -24 L 0 26 M -40 0 L 40 0", GOLD, 4)
    corners = {"frameul": (0, 0), "frameur": (1, 0), "framell": (0, 1), "framelr": (1, 1)}
    for name, (right, bottom) in corners.items():
        with backdrop(f"image/{name}.png", 24, 24) as c:
            c.box(0, 0, 24, 24, BARK, radius=6)
            c.disc(12, 12, 6, GOLD, COCOA, 1.5)
    with backdrop("image/frameh.png", 32, 10) as c:
        c.box(0, 0, 32, 10, BARK)
        c.box(0, 3, 32, 3, CARAMEL)
    with backdrop("image/framev.png", 10, 32) as c:
        c.box(0, 0, 10, 32, BARK)
        c.box(3, 0, 3, 32, CARAMEL)


def bird(c, frame):
    lift = [-10, -4, 4, -4][frame]
    c.line(f"M -16 {lift} Q -8 -2 0 0 Q 8 -2 16 {lift}", COCOA, 3)


def finale_art():
    for index, name in enumerate(FINALE_ITEMS):
        shade = CANDY[index % len(CANDY)]
        with sprite(f"item/{name}", 40, 40) as c:
            if "truffles" in name:
                c.disc(0, 0, 15, shade, COCOA, 2)
                c.line("M -8 -4 Q 0 -10 8 -4", "#ffffff66", 2)
            elif "infusion" in name:
                c.oval(0, 0, 32, 22, shade, COCOA, 2)
            else:
                c.box(-14, -14, 28, 28, shade, COCOA, 2, radius=4)
    with backdrop("image/finale.jpg") as c:
        c.box(0, 0, 800, 600, glow(400, 250, 600, "#fff3d0", "#f3b841", "#b9783f"))


def credits_text():
    # The scroller draws its first line one line above its window, so that line stays empty.
    text = ("\n[Sugarbrook]\n\nA sweet shop that grew|\n\n[Made by]\n\nRecipes|The kitchen\nPictures|The studio\n"
            "Sounds|The band\nEngine|Quillory\n\n[Thanks]\n\nEveryone who tasted a sweet")
    (ORV1 / "data/credits.txt").write_text(text)


def audio():
    effects = {"countdown_tick": sounds.phrase([12], ring=0.05), "minigame_starting_bell": sounds.phrase([12, 19], ring=0.4),
               "warning_bell": sounds.phrase([19, 19, 19], 0.1, 0.1), "mini_game_production_over": sounds.phrase([12, 7, 0]),
               "minigame_load_launch": sounds.noise(0.2, 0.6, lambda t: 1 - t / 0.2),
               "template_complete": sounds.phrase([7, 12, 16], 0.05), "factory_snatch": sounds.noise(0.3, 0.2, lambda t: 0.5),
               "template_success": sounds.phrase([16, 19], 0.05), "powerup": sounds.phrase([0, 4, 7, 12, 16, 19], 0.04),
               "factory_shut_down": sounds.phrase([0, -5, -12], 0.15, 0.5), "ship": sounds.phrase([-12, -12], 0.3, 0.6),
               "train": sounds.noise(0.8, 0.4, lambda t: 0.3), "airship": sounds.phrase([-5, -3], 0.2, 0.5)}
    for index in range(1, 6):
        effects[f"ingredient_success_{index:02d}"] = sounds.phrase([index * 2], ring=0.08)
    for index in range(1, 9):
        effects[f"ingredient_failure_{index:02d}"] = sounds.phrase([-index], ring=0.12)
    for name, samples in effects.items():
        write_sound(f"audio/sfx/{name}.ogg", samples)
    tune = sounds.music()
    write_sound("audio/music/minigame.ogg", tune[len(tune) // 2: 3 * len(tune) // 4])


def make():
    audio()
    saved, canvas.TREE = canvas.TREE, ORV1
    try:
        ingredients()
        wheel()
        trays()
        machine()
        factory_floor()
        map_art()
        gallery_art()
        finale_art()
        credits_text()
    finally:
        canvas.TREE = saved
