"""Whole-screen backgrounds and the plain veils."""

from ..picture import Picture
from ..svg import box, circle, ellipse, group, path, place, url, use
from ..theme import BRASS, WHITE
from .rewards import rays

_WIDTH, _HEIGHT = 1200, 2134
_TOP, _BOTTOM = -_HEIGHT // 2, _HEIGHT // 2

# Backgrounds are soft, so few pixels serve them.
_DENSITY = 0.6

# The cards of a trick land a twentieth of the height above the centre.
_TRICK_Y = -_HEIGHT // 20

_VEILS = {
    "pixel_transparent": ("#000", 0),
    "pixel_semi_transparent": ("#040a14", 0.5),
    "pixel_less_transparent": ("#040a14", 0.8),
    "pixel_white": (WHITE, 1),
}

# The skyline: towers as centre, width and height, palms as foot and size.
_FAR_TOWERS = ((-560, 150, 290), (-300, 100, 380), (-130, 250, 290),
               (40, 110, 420), (190, 200, 310), (330, 90, 360),
               (560, 140, 270))
_NEAR_TOWERS = ((-500, 220, 190), (-350, 110, 260), (-170, 270, 160),
                (10, 120, 230), (180, 240, 150), (350, 110, 250),
                (510, 220, 180))
_PALMS = ((-490, 330), (-430, 250), (460, 270), (530, 350))
_STARS = ((-470, -640, 30), (-380, -470, 16), (-520, -330, 20),
          (-250, -700, 14), (480, -380, 28), (380, -250, 14), (540, -520, 14))


def _wall(paint, lattice=0.055):
    return (box(_WIDTH, _HEIGHT, fill=url(paint))
            + box(_WIDTH, _HEIGHT, fill=url("wide-lattice"), opacity=lattice))


def _tower(x, width, height):
    """Tapering walls under the toothed parapet of a desert fort."""
    half = width / 2
    teeth = round(width / 28)
    step = width / teeth / 2
    parapet = f"l{step:.2f} -20l{step:.2f} 20" * teeth
    return place(path(f"M{-half - 16} 0L{-half} {-height}{parapet}"
                      f"L{half + 16} 0z"), x=x, y=_BOTTOM)


def _palm(x, size):
    frond = path("M0 0C10-14 30-14 42 4C28-4 14-5 0 0z")
    fronds = [place(frond, turn=turn) for turn in (-62, -30, 2, 36)]
    return place(path("M-2 0Q-7 50-2 110H5Q-1 50 2 0z"), *fronds,
                 group(*fronds, transform="scale(-1 1)"),
                 x=x, y=_BOTTOM - 140 - size, scale=size / 100)


def _lobby():
    windows = (path(f"M{x - 8} {_BOTTOM - height + 62}v-20l8-12l8 12v20z")
               for x, _, height in _NEAR_TOWERS if height >= 200)
    return group(
        _wall("night"),
        *(use("sparkle", *each, fill="#dce9ff", opacity=0.4)
          for each in _STARS),
        ellipse(2200, 1100, y=_BOTTOM - 150, fill=url("horizon")),
        group(*(_tower(*each) for each in _FAR_TOWERS), fill="#132a4b"),
        group(*(_palm(*each) for each in _PALMS), fill="#0c1b32"),
        group(*(_tower(*each) for each in _NEAR_TOWERS), fill="#081221"),
        group(*windows, fill=BRASS, opacity=0.45))


def _table():
    inlay = place(
        use("star", size=700, stroke_width=0.7),
        use("star", size=660, stroke_width=0.3),
        circle(372, stroke_width=2),
        y=_TRICK_Y, fill="none", stroke=BRASS, opacity=0.26)
    return (_wall("felt", lattice=0.04) + inlay
            + box(_WIDTH, _HEIGHT, filter=url("nap")))


def _lucky_cards():
    return _wall("dusk", 0.1) + place(rays(18), y=-60, scale=10, opacity=0.5)


def _leaderboard():
    return _wall("royal") + place(rays(20), y=_TOP + 170, scale=11,
                                  opacity=0.14)


def pictures():
    backgrounds = (_wall("night", 0), _lobby(), _table(), _lucky_cards(),
                   _leaderboard())
    for index, markup in enumerate(backgrounds):
        yield Picture(f"background_{index}", _WIDTH, _HEIGHT, markup,
                      density=_DENSITY)
    for name, (colour, opacity) in _VEILS.items():
        yield Picture(name, 4, 4, box(8, 8, fill=colour, opacity=opacity),
                      density=1)
