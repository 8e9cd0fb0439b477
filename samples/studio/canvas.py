"""A small drawing kit over cairo, and the writers of the sample's pictures and sprite sheets."""
import math
from contextlib import contextmanager
from pathlib import Path

import cairo
from PIL import Image

TREE = Path(__file__).resolve().parent.parent / "orv3"

COCOA, BARK, CARAMEL, SAND, CREAM, WHITE = "#3d2419", "#6b4129", "#b9783f", "#ecd3a1", "#fbf1dc", "#ffffff"
TEAL, DEEP, LEAF, MOSS, CORAL, GOLD = "#2f8f93", "#1d5c6b", "#62a856", "#3c7d4c", "#e2624a", "#f3b841"
STEEL, SLATE = "#b8c2c6", "#5d6b73"


def rgba(colour):
    """From "#rrggbb" or "#rrggbbaa"."""
    digits = (colour[1:] + "ff")[:8]
    return [int(digits[at:at + 2], 16) / 255 for at in range(0, 8, 2)]


def _with_stops(pattern, colours):
    for index, colour in enumerate(colours):
        pattern.add_color_stop_rgba(index / (len(colours) - 1), *rgba(colour))
    return pattern


def down(top, bottom, *colours):
    return _with_stops(cairo.LinearGradient(0, top, 0, bottom), colours)


def glow(x, y, radius, *colours):
    return _with_stops(cairo.RadialGradient(x, y, 0, x, y, radius), colours)


class Canvas:
    """Every shape takes a fill, which may be None, and then an optional outline and its width."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.pen = cairo.Context(self.surface)
        self.pen.set_line_cap(cairo.LINE_CAP_ROUND)
        self.pen.set_line_join(cairo.LINE_JOIN_ROUND)

    @contextmanager
    def at(self, x, y, scale=1.0, degrees=0.0, mirror=False):
        self.pen.save()
        self.pen.translate(x, y)
        self.pen.rotate(math.radians(degrees))
        self.pen.scale(-scale if mirror else scale, scale)
        yield
        self.pen.restore()

    def _use(self, paint):
        self.pen.set_source(cairo.SolidPattern(*rgba(paint)) if isinstance(paint, str) else paint)

    def _finish(self, fill, outline=None, width=2):
        if fill:
            self._use(fill)
            self.pen.fill_preserve()
        if outline:
            self._use(outline)
            self.pen.set_line_width(width)
            self.pen.stroke_preserve()
        self.pen.new_path()

    def box(self, x, y, w, h, *look, radius=0):
        corners = [(x + w - radius, y + radius), (x + w - radius, y + h - radius), (x + radius, y + h - radius),
                   (x + radius, y + radius)]
        for quarter, corner in enumerate(corners):
            self.pen.arc(*corner, radius, (quarter - 1) * math.pi / 2, quarter * math.pi / 2)
        self.pen.close_path()
        self._finish(*look)

    def oval(self, x, y, across, tall, *look):
        self.pen.save()
        self.pen.translate(x, y)
        self.pen.scale(across, tall)
        self.pen.arc(0, 0, 1, 0, math.tau)
        self.pen.restore()
        self._finish(*look)

    def disc(self, x, y, radius, *look):
        self.oval(x, y, radius, radius, *look)

    def path(self, commands, *look):
        """Absolute M, L, Q, C and Z, as in SVG, with blanks between all words."""
        words = iter(commands.split())
        for command in words:
            numbers = [float(next(words)) for _ in range({"M": 2, "L": 2, "Q": 4, "C": 6, "Z": 0}[command])]
            if command == "Q":
                x, y = self.pen.get_current_point()
                cx, cy, ex, ey = numbers
                numbers = [(x + 2 * cx) / 3, (y + 2 * cy) / 3, (ex + 2 * cx) / 3, (ey + 2 * cy) / 3, ex, ey]
            step = {"M": self.pen.move_to, "L": self.pen.line_to, "Z": self.pen.close_path}
            step.get(command, self.pen.curve_to)(*numbers)
        self._finish(*look)

    def line(self, commands, colour, width=2):
        self.path(commands, None, colour, width)

    def blob(self, points, *look):
        """A smooth closed shape near the points."""
        middles = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(points, points[1:] + points[:1])]
        curves = " ".join("Q %f %f %f %f" % (*point, *middle) for point, middle in zip(points, middles))
        self.path("M %f %f " % middles[-1] + curves + " Z", *look)

    def star(self, x, y, outer, inner, tips, *look):
        corners = [around(x, y, inner if index % 2 else outer, 180 * index / tips) for index in range(2 * tips)]
        self.path("M " + " L ".join("%f %f" % corner for corner in corners) + " Z", *look)

    def save(self, name):
        self.surface.flush()
        image = Image.frombuffer("RGBA", (self.width, self.height), bytes(self.surface.get_data()), "raw", "BGRa", 0, 1)
        file = TREE / name
        file.parent.mkdir(parents=True, exist_ok=True)
        if file.suffix == ".jpg":
            image.convert("RGB").save(file, quality=86, optimize=True, subsampling=0)
        else:
            image.save(file, optimize=True)


def around(x, y, radius, degrees):
    """The point at that angle clockwise from straight up."""
    return x + radius * math.sin(math.radians(degrees)), y - radius * math.cos(math.radians(degrees))


@contextmanager
def backdrop(name, width=800, height=600):
    """A picture whose origin is its top-left corner."""
    canvas = Canvas(width, height)
    yield canvas
    canvas.save(name)


@contextmanager
def sprite(name, width, height):
    """A PNG whose origin is its centre."""
    with backdrop(name + ".png", width, height) as canvas, canvas.at(width / 2, height / 2):
        yield canvas


def write_sheet(name, frames, script=""):
    """Each frame is (x, y, w, h, regx, regy) in the PNG of the same name."""
    lines = ["<sequence>", f'  <img name="{Path(name).name}.png"/>', "  <framelist>"]
    lines += ['    <frame x="%d" y="%d" w="%d" h="%d" regx="%d" regy="%d"/>' % frame for frame in frames]
    lines += ["  </framelist>"] + ([f"  <script>{script}</script>"] if script else []) + ["</sequence>", ""]
    (TREE / (name + ".xml")).write_text("\n".join(lines))


def sheet(name, width, height, count, draw, delay=None, repeat=True):
    """A row of frames, each drawn about its centre by draw(canvas, index). With a delay, DoAnim plays them."""
    with backdrop(name + ".png", width * count, height) as canvas:
        for index in range(count):
            with canvas.at(width * (index + 0.5), height / 2):
                draw(canvas, index)
    play = "frames{%s}" % ", ".join(str(index + 1) for index in range(count))
    script = f"function DoAnim() delay({delay}) {f'while true do {play} end' if repeat else play} end" if delay else ""
    write_sheet(name, [(width * index, 0, width, height, width // 2, height // 2) for index in range(count)], script)
