"""Buttons, the dialog frame, cursors and the ledger."""
from canvas import *


BUTTON_SHADES = [("up", "#f07d5f", "#cf4f3a"), ("over", "#ff9877", "#e2624a"), ("down", "#b94431", "#d95b43")]


def buttons(shades=BUTTON_SHADES, shine="#ffffff22"):
    """`shades` gives each state's top and bottom colour; `shine` is the light band across the top."""
    for state, top, bottom in shades:
        with sprite(f"image/button_{state}", 160, 42) as c:
            c.box(-78, -16, 156, 36, "#00000040", radius=12)
            c.box(-78, -19, 156, 36, down(-19, 17, top, bottom), "#8e3222", 1.5, radius=12)
            c.box(-74, -16, 148, 14, shine, radius=8)
        with sprite(f"image/arrow_{state}", 30, 30) as c:
            c.disc(0, 0, 13, down(-13, 13, top, bottom), "#8e3222", 1.5)
            c.line("M -2 -6 L 4 0 L -2 6", CREAM, 3)
    with sprite("image/slider_rail", 6, 8) as c:
        c.box(-3, -4, 6, 8, CARAMEL)
    with sprite("image/slider_knob", 24, 24) as c:
        c.disc(0, 0, 10.5, down(-10, 10, "#4fb3b5", TEAL), DEEP, 1.5)
    with sprite("image/tag", 132, 28) as c:
        c.box(-64, -12, 128, 24, CREAM, BARK, 1.5, radius=12)


def frame():
    """Four corners and four edges, cut from one picture; they lie around the outside of a panel."""
    edge, far = 12, 36
    with backdrop("image/frame.png", 48, 48) as c:
        c.box(0, 0, 48, 48, BARK, radius=12)
        c.box(4, 4, 40, 40, GOLD, radius=8)
        c.box(6, 6, 36, 36, CREAM, radius=6)
    corners = [(x, y, edge, edge, 0 if x else edge, 0 if y else edge) for y in (0, far) for x in (0, far)]
    sides = [(x, 16, edge, 16, 0 if x else edge, 0) for x in (0, far)]
    ends = [(16, y, 16, edge, 0, 0 if y else edge) for y in (0, far)]
    write_sheet("image/frame", corners + sides + ends)


def cursors():
    with backdrop("cursor/cursor.png", 32, 32) as c:
        c.path("M 1 1 L 1 21 L 6.5 16.5 L 10 25 L 14 23 L 10.5 15 L 17 15 Z", CREAM, COCOA, 1.5)
    with sprite("cursor/gun_aimer", 32, 32) as c:
        for colour, width in [(COCOA, 4), (CREAM, 2)]:
            c.disc(0, 0, 9, None, colour, width)
            c.line("M -14 0 L -5 0 M 5 0 L 14 0 M 0 -14 L 0 -5 M 0 5 L 0 14", colour, width)


def clock_face(c, radius):
    c.disc(0, 0, radius - 2, CREAM, GOLD, radius / 12 + 1)
    for hour in range(12):
        c.disc(*around(0, 0, radius * 0.74, hour * 30), radius / 26, CARAMEL)


def ledger():
    with backdrop("image/ledger.png", 800, 110) as c:
        c.box(0, 0, 800, 110, down(0, 110, "#5a3623", COCOA))
        c.box(0, 0, 800, 3, GOLD)
        c.box(196, 14, 300, 86, CREAM, CARAMEL, radius=8)
        for x in (508, 590):
            c.box(x, 10, 76, 96, "#00000038", radius=8)
    with sprite("image/badge_button_indicator_incomplete", 36, 36) as c:
        c.star(0, 1, 15, 7.5, 5, SAND, CARAMEL, 1.5)
    with sprite("image/badge_button_indicator_complete", 36, 36) as c:
        c.star(0, 1, 16, 8, 5, GOLD, "#b47a10", 1.5)
    with sprite("image/timer_face_small", 32, 32) as c:
        c.disc(0, 0, 14, None, GOLD, 2)
    with sprite("image/timer_hand_small", 32, 32) as c:
        c.disc(0, -14, 2, WHITE)
    with sprite("image/factory_idle_help", 30, 30) as c:
        c.disc(0, 0, 13, CORAL, CREAM, 1.5)
        c.line("M 0 -7 L 0 2 M 0 7 L 0 7", WHITE, 3.5)
    with sprite("image/timer_face", 110, 110) as c:
        clock_face(c, 54)
    with sprite("image/timer_hand", 110, 110) as c:
        c.path("M 0 -48 L 5 -34 L -5 -34 Z", CORAL)


def make():
    buttons()
    frame()
    cursors()
    ledger()
