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
        # Darker than the other games' buttons, so that their white captions read at 3:1 or more in every state.
        controls.buttons([("up", "#d9583e", "#b8402c"), ("over", "#de5f45", "#c84a34"), ("down", "#a53a29", "#c04a36")],
                         "#ffffff14")
        controls.frame()
        controls.cursors()
        title()
        dice()
        logo()
        star()
        audio()
    finally:
        canvas.TREE = saved
