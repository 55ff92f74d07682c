"""The home screen's arch and the two pictures that stand in it."""

from ..picture import Picture
from ..svg import circle, clip, ellipse, group, path, place, url, use
from ..theme import BRASS, GOLD_RIM, LIFT, SHADOW, WELL
from . import cards
from .rewards import coin_stack, rays

_ARCH = ("M-232 352V-130C-232-270-70-300 0-382C70-300 232-270 232-130V352"
         "Q232 382 202 382H-202Q-232 382-232 352z")

_SPARKLES = ((-128, -196, 30), (186, 190, 24), (-190, 206, 20),
             (132, -204, 18))


def _arch():
    return group(
        path(_ARCH, fill=url("felt")),
        clip("arch", path(_ARCH),
             path(_ARCH, fill=url("wide-lattice"), opacity=0.07),
             place(rays(16), y=20, scale=4.4, opacity=0.3),
             path(_ARCH, fill=url("foot-shade"))),
        path("M0-360V-290", stroke=BRASS, stroke_width=3),
        use("lantern", y=-252, size=80),
        path(_ARCH, fill="none", stroke=WELL, stroke_width=15, opacity=0.6),
        path(_ARCH, fill="none", stroke=GOLD_RIM, stroke_width=10,
             stroke_linejoin="round"),
        path(_ARCH, fill="none", stroke=BRASS, stroke_width=2, opacity=0.6,
             transform="scale(.915 .945)"))


def _training():
    backs = (place(place(cards.back(), y=-420), y=420, turn=turn)
             for turn in (-30, -15, 0, 15, 30))
    medallion = circle(188, y=10)
    return group(
        circle(188, y=10, fill=url("blue"), filter=SHADOW),
        clip("medallion", medallion, circle(200, fill=url("halo")),
             use("robot", y=16, size=200)),
        circle(188, y=10, fill="none", stroke=GOLD_RIM, stroke_width=8),
        place(*backs, y=238, scale=0.42, filter=SHADOW))


def _online():
    aces = [("A", suit) for suit in (cards.DIAMONDS, cards.CLUBS,
                                     cards.HEARTS, cards.SPADES)]
    treasure = place(
        ellipse(400, 90, y=24, fill=url("pool")),
        coin_stack(5, -98, 0), coin_stack(8, -8, -14), coin_stack(4, 96, 0),
        coin_stack(2, -46, 24), use("coin", 46, 2, 88, filter=LIFT),
        y=250, scale=1.2)
    return group(
        place(cards.fan(aces, 13, reach=560), y=-10, scale=0.72,
              filter=SHADOW),
        treasure,
        *(use("sparkle", *each, fill="#fff0b8") for each in _SPARKLES))


def pictures():
    yield Picture("mode_base", 480, 780, _arch())
    # Both are drawn about the arch's centre; the home screen shifts them.
    yield Picture("mode_training", 660, 660, place(_training(), y=-60))
    yield Picture("mode_online", 780, 780, place(_online(), x=-12, y=60))
