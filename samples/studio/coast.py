"""The second sample, The Cocoa Coast Company: its title, coast map, ports, logo art and sounds."""
import math
from random import Random

import canvas
import controls
import scenery
import sounds
from canvas import *

COAST = TREE.parent / "orv2"
PORTS = {"harbour": (190, 380), "cove": (560, 210), "ridge": (620, 450)}
LOGO_COLOURS = [TEAL, CORAL, GOLD, LEAF, DEEP, CARAMEL, SLATE, MOSS]


def title():
    random = Random(5)
    with backdrop("image/title.png") as c:
        scenery.sky(c, scenery.EVENING, 420, 240, 320)
        scenery.ridge(c, random, 430, 90, "#7d4f7c")
        scenery.sea(c, random, 430, scenery.EVENING["sea"])
        with c.at(600, 470, 1.6):
            scenery.ship(c)


# Dark enough in every state for the white words on them to stand out at least 3:1.
BUTTONS = [("up", "#c84b35", "#a83a28"), ("over", "#d65a40", "#b8442f"), ("down", "#8f2f20", "#a83a28")]


def toggles():
    # A toggle that is on shows the down look, amber beside the teal of the others.
    for state, top, bottom in [("up", "#4f8f7c", "#336b5a"), ("down", "#8a5c0c", "#a06c12"),
                               ("over", "#55977f", "#3f7a66"), ("on", "#b07a1a", "#8a5c0c")]:
        with sprite(f"image/toggle_{state}", 100, 32) as c:
            c.box(-48, -14, 96, 28, down(-14, 14, top, bottom), DEEP, 1.5, radius=10)


def harbour(name, light, seed):
    random = Random(seed)
    with backdrop(f"ports/{name}_bg.jpg") as c:
        scenery.sky(c, light, 330, 600, 120)
        for x, y, scale in [(140, 80, 1.1), (480, 60, 0.8)]:
            scenery.cloud(c, x, y, scale)
        scenery.ridge(c, random, 340, 110, light["hills"][1])
        scenery.sea(c, random, 330, light["sea"])
        c.box(0, 470, 800, 130, down(470, 600, *light["ground"]))
        c.box(563, 240, 14, 240, BARK)
        scenery.palm(c, 90, 480, 1.1, light["palm"])


def buildings():
    with backdrop("ports/bank.png", 160, 150) as c:
        c.box(10, 40, 140, 106, SAND, BARK, 2)
        c.path("M 0 44 L 80 4 L 160 44 Z", CORAL, BARK, 2)
        for x in (28, 60, 92, 124):
            c.box(x - 6, 56, 12, 80, CREAM, CARAMEL, 1.5)
        c.box(66, 104, 28, 42, BARK)
    with backdrop("ports/boat.png", 120, 80) as c, c.at(60, 44):
        scenery.ship(c)
    with backdrop("item/cocoa.png", 90, 90) as c:
        c.oval(45, 45, 26, 38, BARK, COCOA, 2)
        c.line("M 45 12 Q 36 45 45 78", CARAMEL, 2)


def gull():
    def flap(c, index):
        wing = -10 if index == 0 else 6
        c.path(f"M -22 {wing} Q -10 -4 0 2 Q 10 -4 22 {wing} Q 10 4 0 6 Q -10 4 -22 {wing} Z", WHITE, SLATE, 1.5)
    sheet("ports/gull", 48, 32, 2, flap, delay=180)


def coast_map():
    random = Random(9)
    land = [(60, 520), (120, 300), (260, 240), (420, 160), (600, 120), (760, 200), (720, 420), (560, 540), (300, 560)]
    for name, colours in [("image/map.png", (SAND, CARAMEL)), ("image/map_color.png", (LEAF, MOSS))]:
        with backdrop(name) as c:
            c.box(0, 0, 800, 600, down(0, 600, "#8fd3d6", "#2f8f93"))
            c.blob(land, down(100, 560, *colours), BARK, 3)
            for _ in range(40):
                x, y = random.uniform(160, 700), random.uniform(200, 520)
                c.disc(x, y, random.uniform(4, 10), "#00000018")
            for x, y in PORTS.values():
                c.disc(x, y, 9, CORAL, COCOA, 2)
    for name, (x, y) in PORTS.items():
        with backdrop(f"ports/map_mask_{name}.png") as c:
            c.disc(x, y, 150, glow(x, y, 150, "#000000ff", "#000000ff", "#00000000"))
    with sprite("image/icon_ship", 48, 40) as c, c.at(0, 4, 0.5):
        scenery.ship(c)
    with sprite("image/traveldot", 8, 8) as c:
        c.disc(0, 0, 3, COCOA)


def logo_art():
    for index, colour in enumerate(LOGO_COLOURS):
        with backdrop(f"logo/bg{index + 1}.png", 350, 200) as c:
            c.box(0, 0, 350, 200, down(0, 200, colour, CREAM))
            for ring in range(index % 4 + 1):
                c.box(8 + ring * 8, 8 + ring * 8, 334 - ring * 16, 184 - ring * 16, None, WHITE + "80", 2, radius=14)
    for index in range(12):
        with sprite(f"logo/logo{index + 1}", 120, 120) as c:
            colour = LOGO_COLOURS[index % 8]
            if index % 3 == 0:
                c.star(0, 0, 54, 24, 5 + index % 4, colour, COCOA, 3)
            elif index % 3 == 1:
                c.disc(0, 0, 50, colour, COCOA, 3)
                c.disc(0, 0, 26, CREAM)
            else:
                c.box(-46, -46, 92, 92, colour, COCOA, 3, radius=18)
                c.line("M -26 0 L 26 0 M 0 -26 L 0 26", CREAM, 8)


def sparks():
    for name, colour in [("blue", "#6fa8ff"), ("green", "#7be07b"), ("red", CORAL), ("white", WHITE),
                         ("yellow", GOLD)]:
        with sprite(f"glitz/firework_{name}", 12, 12) as c:
            c.disc(0, 0, 5, glow(0, 0, 5, WHITE, colour, colour + "00"))


def music(seed):
    """A short tune of its own for each track, so that the log tells them apart by length too."""
    random = Random(seed)
    samples = [0.0] * int((2 + seed * 0.25) * sounds.RATE)
    for beat in range(int(len(samples) / sounds.RATE / 0.25)):
        sounds.strike(samples, beat * 0.25, random.choice([0, 4, 7, 9, 12]), 0.5, 0.12)
    return samples


def noises():
    effects = {"sfx/click.ogg": sounds.phrase([19], ring=0.06), "sfx/ship.ogg": sounds.phrase([-5, -12], 0.2, 0.5),
               "sfx/seaside_loop.ogg": sounds.noise(3, 0.06, lambda time: 0.1 + 0.3 * math.sin(math.pi * time) ** 2),
               "music/voyage.ogg": music(1)}
    for index in range(1, 4):
        effects[f"music/gameplay{index}.ogg"] = music(index + 1)
    for kind in range(1, 7):
        effects[f"sfx/firework{kind}.ogg"] = sounds.phrase([24 - kind, 12 - kind], 0.05, 0.2)
    for name, samples in effects.items():
        sounds.write(name, samples)


def make():
    canvas.TREE = sounds.TREE = COAST
    controls.buttons(BUTTONS, shine="#ffffff14")
    controls.frame()
    toggles()
    with backdrop("image/cursor.png", 32, 32) as c:
        c.path("M 1 1 L 1 21 L 6.5 16.5 L 10 25 L 14 23 L 10.5 15 L 17 15 Z", CREAM, COCOA, 1.5)
    title()
    harbour("harbour", scenery.MORNING, 1)
    harbour("cove", scenery.EVENING, 2)
    harbour("ridge", scenery.MORNING, 3)
    buildings()
    gull()
    coast_map()
    logo_art()
    sparks()
    noises()
