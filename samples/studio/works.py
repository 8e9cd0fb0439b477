"""The second sample's company works: its factory, dice, bonus crates, characters, title backdrop and frames."""
import math

import canvas
import sounds
import workshop
from canvas import *

COAST = TREE.parent / "orv2"
RECIPE = ("bean", "milk", "sugar")
FACES = {"displeased": -1, "neutral": 0, "pleased": 1}


def ingredients():
    for name, draw in [("bean", workshop.cacao), ("milk", workshop.milk), ("sugar", workshop.sugar)]:
        with sprite(f"item/{name}", 36, 36) as c, c.at(0, 0, 0.6):
            draw(c)
    with sprite("item/bar", 40, 40) as c, c.at(0, 0, 0.33):
        workshop.bar(c)
    with sprite("item/bar_big", 120, 120) as c:
        workshop.bar(c)


def factory():
    with backdrop("image/factory_floor.jpg") as c:
        c.box(0, 0, 800, 600, down(0, 600, "#d9dfdc", "#8fa3a6"))
        c.box(606, 112, 168, 88, CREAM, BARK, 3, radius=12)
        c.box(440, 466, 190, 52, CREAM, BARK, 3, radius=12)
    with sprite(f"image/tray{len(RECIPE)}", 120, 120) as c:
        c.disc(0, 0, 56, CREAM, CARAMEL, 4)
        for slot in range(len(RECIPE)):
            c.disc(*around(0, 0, 36, slot * 120), 16, SAND)
    with sprite(f"image/tray{len(RECIPE)}_ring", 120, 120) as c:
        c.disc(0, 0, 56, None, WHITE, 6)
    with sprite("image/rope", 6, 40) as c:
        c.line("M 0 -20 L 0 20", BARK, 3)

    def pulley(c, index):
        c.disc(0, 0, 11, STEEL, SLATE, 2)
        c.line(f"M 0 0 L {9 * math.cos(index * math.pi / 2):.1f} {9 * math.sin(index * math.pi / 2):.1f}", SLATE, 2)
    sheet("image/rope_guide", 26, 26, 4, pulley, 90)
    with sprite("image/trayring", 46, 46) as c:
        c.disc(0, 0, 20, "#ffffff50", WHITE, 4)
    with sprite("image/plate", 60, 20) as c:
        c.box(-28, -6, 56, 12, STEEL, SLATE, 1.5, radius=5)
    with sprite("image/pole", 10, 140) as c:
        c.box(-3, -70, 6, 140, SLATE)
    with sprite("image/gun_base", 84, 84) as c:
        c.disc(0, 0, 38, CREAM, GOLD, 5)
    sheet("image/gun_shoot", 64, 100, 4, workshop.gun, 40, repeat=False)
    sheet("image/powerup", 160, 160, 6, workshop.sparkle, 60, repeat=False)
    with sprite("image/machine_mixer", 176, 196) as c:
        workshop.machine(c, 188)
    with sprite("image/factory_finger", 56, 40) as c:
        c.line("M 20 0 Q -10 -4 -20 10", STEEL, 7)
    with sprite("image/missed_ingredient", 34, 34) as c:
        c.disc(0, 0, 15, "#e2624a90", CORAL, 3)
        c.line("M -7 -7 L 7 7 M 7 -7 L -7 7", WHITE, 3)
    with sprite("image/gun_aimer", 32, 32) as c:
        c.disc(0, 0, 12, None, CORAL, 3)
        c.line("M -15 0 L 15 0 M 0 -15 L 0 15", CORAL, 2)
    crates()
    # The small pictures of the factory overview.
    with sprite(f"image/tray{len(RECIPE)}_mini", 40, 40) as c:
        c.disc(0, 0, 18, CREAM, CARAMEL, 3)
        for slot in range(len(RECIPE)):
            c.disc(*around(0, 0, 11, slot * 120), 5, SAND)
    with sprite("image/machine_mixer_small", 60, 66) as c, c.at(0, 0, 0.33):
        workshop.machine(c, 188)


def crates():
    with sprite("image/large_crate_open", 130, 110) as c:
        c.path("M -56 -18 L -46 -40 L 46 -40 L 56 -18 Z", COCOA, BARK, 4)
    with sprite("image/large_crate_front", 130, 110) as c:
        workshop.crate_front(c)
    with sprite("image/large_crate", 130, 110) as c:
        c.path("M -56 -18 L -46 -40 L 46 -40 L 56 -18 Z", "#e8bb7e", BARK, 4)
        workshop.crate_front(c)
    workshop.whammy()


def dice():
    pips = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
            4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
            6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}
    for face, spots in pips.items():
        with sprite(f"image/die{face}", 56, 56) as c:
            c.box(-25, -25, 50, 50, CREAM, BARK, 3, radius=9)
            for x, y in spots:
                c.disc(x * 13, y * 13, 5, COCOA)
    with sprite("image/die_unknown", 56, 56) as c:
        c.box(-25, -25, 50, 50, SAND, BARK, 3, radius=9)


def characters():
    with backdrop("characters/ann.png", 160, 200) as c:
        c.path("M 20 200 Q 30 120 80 118 Q 130 120 140 200 Z", TEAL, DEEP, 3)
        c.disc(80, 70, 46, "#f0c9a0", BARK, 3)
        c.path("M 34 64 Q 40 14 80 18 Q 124 14 126 64 Q 104 40 80 44 Q 56 40 34 64 Z", BARK)
    for face, mood in FACES.items():
        with backdrop(f"characters/ann_{face}.png", 160, 200) as c:
            for eye in (62, 98):
                c.disc(eye, 66, 5, COCOA)
            c.line(f"M 60 {94 - 6 * mood} Q 80 {94 + 10 * mood} 100 {94 - 6 * mood}", COCOA, 4)


def backdrop_art():
    with backdrop("image/splash_searchlight.png", 60, 420) as c:
        c.path("M 30 420 L 0 0 L 60 0 Z", down(0, 420, "#fff3b000", "#fff3b070"))
    with sprite("image/splash_blimp", 150, 60) as c:
        c.oval(0, 0, 70, 24, STEEL, SLATE, 2)
        c.box(-16, 20, 32, 12, CORAL, BARK, 1.5, radius=3)
    for side, mirror in [("left", False), ("right", True)]:
        with backdrop(f"image/splash_skyline_{side}.png", 220, 160) as c, c.at(110, 0, mirror=mirror):
            for x, height in [(-110, 120), (-70, 150), (-30, 90), (10, 130), (50, 70)]:
                c.box(x, 160 - height, 36, height, "#2b1a2e")
    with sprite("image/lamp", 40, 40) as c:
        c.disc(0, 0, 12, GOLD, BARK, 2)

    def glow_frame(c, index):
        c.disc(0, 0, 8 + 3 * index, glow(0, 0, 8 + 3 * index, WHITE, GOLD, GOLD + "00"))
    sheet("image/lamp_glow", 40, 40, 4, glow_frame, 120)


def frame_pieces():
    with backdrop("image/frame_corner.png", 20, 20) as c:
        c.box(0, 0, 20, 20, BARK, radius=6)
        c.disc(10, 10, 5, GOLD)
    with backdrop("image/frame_top.png", 30, 10) as c:
        c.box(0, 0, 30, 10, CARAMEL)
        c.line("M 0 5 L 30 5", GOLD, 2)
    with backdrop("image/frame_left.png", 10, 30) as c:
        c.box(0, 0, 10, 30, CARAMEL)
        c.line("M 5 0 L 5 30", GOLD, 2)
    with backdrop("image/frame_ornament.png", 60, 24) as c:
        c.path("M 0 24 Q 30 -8 60 24 Z", GOLD, BARK, 2)


def noises():
    effects = {"sfx/countdown_tick.ogg": sounds.phrase([26], ring=0.05),
               "sfx/minigame_starting_bell.ogg": sounds.phrase([24, 28, 31], 0.06, 0.4),
               "sfx/template_success.ogg": sounds.phrase([19, 24], 0.05, 0.2),
               "sfx/factory_shut_down.ogg": sounds.phrase([7, 3, 0], 0.12, 0.5),
               "sfx/warning_bell.ogg": sounds.phrase([31, 31], 0.18, 0.3),
               "sfx/minigame_load_launch.ogg": sounds.phrase([5, 12, 17], 0.04, 0.15),
               "sfx/factory_snatch.ogg": sounds.phrase([10, 5], 0.04, 0.1),
               "sfx/template_complete.ogg": sounds.phrase([12, 16, 19], 0.05, 0.25),
               "sfx/colormatch_complete.ogg": sounds.phrase([16, 19, 24], 0.05, 0.3),
               "sfx/powerup.ogg": sounds.phrase([12, 19, 24, 31], 0.04, 0.3),
               # The bonus crates: the lid, then what lay inside.
               "sfx/crate_click.ogg": sounds.phrase([-8], ring=0.08),
               "sfx/crate_with_money.ogg": sounds.phrase([19, 24, 28], 0.06, 0.35),
               "sfx/crate_no_money.ogg": sounds.phrase([0, -5], 0.12, 0.3)}
    for index in range(1, 3):
        effects[f"sfx/color_match_{index}.ogg"] = sounds.phrase([21 + 3 * index, 26 + 3 * index], 0.05, 0.15)
    for index in range(1, 4):
        effects[f"sfx/ingredient_success_{index:02d}.ogg"] = sounds.phrase([12 + 2 * index], ring=0.1)
    # One for each miss, lower each time, up to the eighth that shuts the works down.
    for index in range(0, 8):
        effects[f"sfx/ingredient_failure_{index + 1:02d}.ogg"] = sounds.phrase([2 - index], ring=0.15)
    for name, samples in effects.items():
        sounds.write(name, samples)


def make():
    canvas.TREE = sounds.TREE = COAST
    ingredients()
    factory()
    dice()
    characters()
    backdrop_art()
    frame_pieces()
    noises()
