"""The pictures, sheet and sounds of ../zephyr, the spin-off's sample."""
import math
from pathlib import Path

import canvas
import sounds
from canvas import BARK, CARAMEL, COCOA, CORAL, CREAM, DEEP, GOLD, LEAF, MOSS, SAND, SLATE, STEEL, TEAL, WHITE

TREE = Path(__file__).resolve().parent.parent / "zephyr"
NIGHT, SKY = "#14203c", "#78bee6"
# The grey of a switched-off button, dark enough for its white caption.
OFF = "#7d8a90"


def sky(picture):
    picture.box(0, 0, 800, 600, canvas.down(0, 600, NIGHT, DEEP, SKY))
    picture.disc(620, 130, 70, canvas.glow(620, 130, 90, GOLD, CORAL + "00"))
    for index in range(5):
        x = 90 + 160 * index
        picture.path(f"M {x - 90} 600 Q {x} {440 - 30 * (index % 2)} {x + 90} 600 Z", canvas.down(440, 600, TEAL, DEEP))


# A hovered button keeps a face dark enough for its white caption and shows a gold rim instead.
def button(picture, face, rim=COCOA):
    picture.box(-96, -23, 192, 46, canvas.down(-23, 23, *face), rim, 3, radius=14)


def truffle(picture, index):
    """A truffle that bobs as it turns."""
    lift = 4 * math.sin(math.pi * index / 2)
    picture.disc(0, -lift, 22, canvas.glow(-6, -8 - lift, 30, CARAMEL, COCOA), COCOA, 2)
    picture.oval(-8 + 4 * index, -12 - lift, 10, 5, CREAM)


def box(name, fill, edge):
    """A square for nine-slice boxes: 16 pixels of rounded border round a flat middle."""
    with canvas.backdrop(f"images/{name}.png", 48, 48) as picture:
        picture.box(2, 2, 44, 44, fill, edge, 4, radius=12)


def medal(picture, face):
    picture.disc(0, 0, 18, canvas.glow(-5, -6, 24, WHITE, face), COCOA, 2)
    picture.star(0, 0, 11, 5, 5, CREAM)


def pictures():
    canvas.TREE = TREE
    with canvas.backdrop("images/menu_back.png") as picture:
        sky(picture)
    for name, face in {"up": (CARAMEL, COCOA), "down": (COCOA, CARAMEL), "over": (CARAMEL, BARK)}.items():
        with canvas.sprite(f"images/button_{name}", 200, 50) as picture:
            button(picture, face, GOLD if name == "over" else COCOA)
    with canvas.sprite("cursor/chocolate_cursor_2", 32, 32) as picture:
        picture.disc(0, 0, 11, canvas.glow(-3, -3, 14, CARAMEL, COCOA), WHITE, 2)
    canvas.sheet("sheets/truffle", 64, 64, 4, truffle, delay=120)
    box("tutorial_box", CREAM, COCOA)
    box("reward_panel", DEEP, GOLD)
    # Dark enough for the gold title and the white words of an achievement.
    box("reward_row", DEEP, CREAM)
    for name, face in {"medal_default": CARAMEL, "medal_firstflight": GOLD}.items():
        with canvas.sprite(f"images/{name}", 44, 44) as picture:
            medal(picture, face)


def menu_controls():
    """The check boxes, player slots, sliders and fill bars of the menu screens, and the small buttons."""
    for name, mark in {"check_off": False, "check_on": True}.items():
        with canvas.sprite(f"images/{name}", 32, 32) as picture:
            picture.box(-13, -13, 26, 26, CREAM, COCOA, 2.5, radius=6)
            if mark:
                picture.line("M -7 0 L -2 6 L 8 -7", TEAL, 4)
    for name, mark in {"tick_off": False, "tick_on": True}.items():
        with canvas.sprite(f"images/{name}", 22, 22) as picture:
            picture.box(-9, -9, 18, 18, CREAM, COCOA, 2, radius=4)
            if mark:
                picture.line("M -5 0 L -1 4 L 5 -5", TEAL, 3)
    # The chosen slot is a light teal, on which its cocoa name reads as on the others.
    slots = {"slot_up": (CREAM, CARAMEL), "slot_over": (GOLD, CARAMEL), "slot_on": ("#a8e0e2", "#62b9bd")}
    for name, face in slots.items():
        with canvas.sprite(f"images/{name}", 220, 40) as picture:
            picture.box(-106, -17, 212, 34, canvas.down(-17, 17, *face), COCOA, 2, radius=10)
    # The grey one is the look of a small button that is switched off.
    for name, face in {"small_up": (CARAMEL, COCOA), "small_down": (COCOA, CARAMEL), "small_over": (CARAMEL, BARK),
                       "small_off": (OFF, SLATE)}.items():
        with canvas.sprite(f"images/{name}", 140, 40) as picture:
            picture.box(-66, -17, 132, 34, canvas.down(-17, 17, *face), GOLD if name == "small_over" else COCOA, 2.5,
                        radius=12)
    # An achievement's row: its box, and behind its words a band that takes the click as the box does.
    for name, (mark, band) in {"tick_row_off": (False, WHITE + "1a"), "tick_row_on": (True, WHITE + "1a"),
                               "tick_row_over": (False, GOLD + "55"), "tick_row_on_over": (True, GOLD + "55")}.items():
        with canvas.backdrop(f"images/{name}.png", 250, 22) as picture:
            picture.box(0, 0, 250, 22, band, radius=6)
            picture.box(2, 2, 18, 18, CREAM, COCOA, 2, radius=4)
            if mark:
                picture.line("M 6 11 L 10 15 L 16 6", TEAL, 3)
    # The slider lays its rail along its length, so the rail's picture stands upright and runs the whole way.
    with canvas.backdrop("images/slider_rail.png", 8, 8) as picture:
        picture.box(1, 0, 6, 8, COCOA)
    with canvas.sprite("images/slider_knob", 24, 24) as picture:
        picture.disc(0, 0, 10.5, canvas.down(-10, 10, GOLD, CARAMEL), COCOA, 1.5)
    with canvas.backdrop("images/fill_bar.png", 200, 12) as picture:
        picture.box(0, 0, 200, 12, canvas.down(0, 12, TEAL, DEEP), radius=5)
    with canvas.backdrop("images/panel.png", 600, 440) as picture:
        picture.box(2, 2, 596, 436, NIGHT + "e0", GOLD, 3, radius=18)
    # Solid, so that nothing beneath the pause, a tutorial's words among them, shows through its own; wider than the
    # tutorials' boxes, so that none of their edges shows beside it.
    with canvas.backdrop("images/pause_panel.png", 440, 200) as picture:
        picture.box(2, 2, 436, 196, NIGHT, GOLD, 3, radius=18)


def medals():
    """The trophy case's medals and its lid, and the box of a medal's tooltip."""
    for name, colour in {"medal_gold": GOLD, "medal_silver": "#c8d0d8", "medal_bronze": CARAMEL}.items():
        with canvas.sprite(f"images/{name}", 72, 72) as picture:
            picture.path("M -14 -34 L -4 -6 L 4 -6 L 14 -34 Z", CORAL)
            picture.disc(0, 8, 24, canvas.glow(-8, 0, 30, WHITE, colour), COCOA, 2.5)
            picture.star(0, 8, 12, 5, 5, colour, COCOA, 1.5)
    with canvas.backdrop("images/case_lid.png", 520, 300) as picture:
        picture.box(0, 0, 520, 300, canvas.down(0, 300, CARAMEL, COCOA), GOLD, 4, radius=20)
    with canvas.backdrop("images/tip_box.png", 48, 48) as picture:
        picture.box(0, 0, 48, 48, CREAM, COCOA, 3, radius=10)


def world_map():
    """The map of the story's places, its pins, globes and trail dots."""
    canvas.TREE = TREE
    with canvas.backdrop("images/map_back.png") as picture:
        picture.box(0, 0, 800, 600, canvas.down(0, 600, SKY, TEAL))
        picture.blob([(60, 420), (180, 300), (330, 340), (380, 520), (150, 580)], canvas.down(300, 580, LEAF, MOSS))
        picture.blob([(430, 80), (620, 60), (760, 160), (700, 300), (480, 240)], canvas.down(60, 300, CREAM, SAND))
    # The pin's tip ends above the first row of globes.
    for name, colour in {"iquitos": LEAF, "grytviken": WHITE}.items():
        with canvas.sprite(f"map/pin_{name}", 64, 80) as picture:
            picture.path("M 0 22 L -12 0 L 12 0 Z", COCOA)
            picture.disc(0, -14, 22, canvas.glow(-6, -20, 28, colour, DEEP), COCOA, 3)
    # Each globe carries its level's number in white, so none of them is pale. The current one glows, which adds
    # its own colours to it again, so it is a dark blue that stays dark under the glow, with a gold rim.
    for name, face in {"cleared": (LEAF, MOSS), "mastered": (CORAL, BARK), "current": ("#1b477a", "#0a1a33"),
                       "none": (SLATE, COCOA)}.items():
        with canvas.sprite(f"map/globe_{name}", 30, 30) as picture:
            picture.disc(0, 0, 13, canvas.glow(-4, -4, 16, *face), GOLD if name == "current" else COCOA, 2)
    with canvas.sprite("map/dot", 12, 12) as picture:
        picture.disc(0, 0, 5, CORAL, COCOA, 1)
    with canvas.backdrop("map/infobox.png", 180, 96) as picture:
        picture.box(2, 2, 176, 92, CREAM, COCOA, 3, radius=10)


def shop_floor():
    """The shop floor's scene, and the screen before a level with its upgrade tabs."""
    canvas.TREE = TREE
    with canvas.backdrop("images/shop_floor.png") as picture:
        picture.box(0, 0, 800, 600, canvas.down(0, 600, CREAM, SAND))
        picture.box(0, 380, 800, 220, canvas.down(380, 600, CARAMEL, BARK))
    for name, face in {"sign": (SAND, CARAMEL), "sign_fancy": (GOLD, CORAL)}.items():
        with canvas.sprite(f"shop/{name}", 240, 70) as picture:
            picture.box(-116, -32, 232, 64, canvas.down(-32, 32, *face), COCOA, 4, radius=12)
    for name, face in {"counter": (BARK, COCOA), "counter_painted": (TEAL, DEEP)}.items():
        with canvas.sprite(f"shop/{name}", 420, 120) as picture:
            picture.box(-205, -55, 410, 110, canvas.down(-55, 55, *face), COCOA, 4, radius=8)
    # As tall as the quest panel, which slides it up until it just covers the quests.
    with canvas.backdrop("images/quest_back.png", 370, 80) as picture:
        picture.box(2, 2, 366, 76, COCOA + "c0", CARAMEL, 2, radius=10)
    with canvas.backdrop("images/plot_page.png", 600, 300) as picture:
        picture.box(2, 2, 596, 296, NIGHT + "e0", GOLD, 3, radius=18)
    with canvas.backdrop("images/prelevel_back.png") as picture:
        picture.box(0, 0, 800, 600, canvas.down(0, 600, NIGHT, DEEP))
        picture.box(336, 87, 412, 312, CREAM, GOLD, 6, radius=8)
    for name, face in {"tab": (CREAM, SAND), "tab_over": (WHITE, GOLD), "tab_locked": (STEEL, SLATE)}.items():
        with canvas.backdrop(f"images/upgrade_{name}.png", 300, 64) as picture:
            picture.box(2, 2, 296, 60, canvas.down(2, 62, *face), COCOA, 3, radius=8)
    # A chosen tab (and a pressed button) is dark teal in a gold rim, unlike the green ones beside it.
    looks = {"up": ("#4e9a46", MOSS), "over": (MOSS, DEEP), "down": (DEEP, "#123a44"), "off": (OFF, SLATE)}
    for name, face in looks.items():
        with canvas.sprite(f"images/small_button_{name}", 90, 34) as picture:
            picture.box(-43, -15, 86, 30, canvas.down(-15, 15, *face), GOLD if name in ("over", "down") else COCOA, 2,
                        radius=8)


def voice(notes):
    """A spoken line stands in as a short run of notes."""
    return sounds.phrase(notes, gap=0.12, ring=0.25)


def audio():
    for name, samples in {"audio/music/theme.ogg": sounds.music(), "vo/welcome.ogg": voice([7, 4, 0, 4, 7]),
                          "vo/ready.ogg": voice([12, 7, 12]), "sfx/click.ogg": sounds.phrase([19], ring=0.05),
                          "audio/sfx/purchase_upgrade_button.ogg": sounds.phrase([12, 16, 19], 0.06, 0.2)}.items():
        write(name, samples)


def write(name, samples):
    file = TREE / name
    file.parent.mkdir(parents=True, exist_ok=True)
    sounds.encode(file, samples)


def make():
    pictures()
    menu_controls()
    medals()
    world_map()
    shop_floor()
    audio()
