"""The home screen's plaque and the two pictures that lie on it."""

from ..picture import Picture
from ..svg import circle, clip, ellipse, group, path, place, url, use
from ..theme import BRASS, GOLD, GOLD_RIM, LIFT, SHADOW, WELL
from . import cards
from .rewards import coin_stack, rays

_PLAQUE = ("M-232-290A46 46 0 0 0-186-336H186A46 46 0 0 0 232-290"
           "V336A46 46 0 0 0 186 382H-186A46 46 0 0 0-232 336z")

_SPARKLES = ((-138, -240, 30), (186, 190, 24), (-190, 206, 20),
             (142, -246, 20))


def _plaque():
    crest = place(
        use("star", size=116, fill=url("wine"), stroke=GOLD_RIM,
            stroke_width=6),
        use("spades", size=48, fill=GOLD), y=-326, filter=LIFT)
    return group(
        path(_PLAQUE, fill=url("felt")),
        clip("plaque", path(_PLAQUE),
             path(_PLAQUE, fill=url("wide-lattice"), opacity=0.07),
             place(rays(16), y=20, scale=4.4, opacity=0.3),
             path(_PLAQUE, fill=url("foot-shade"))),
        path(_PLAQUE, fill="none", stroke=WELL, stroke_width=15, opacity=0.6),
        path(_PLAQUE, fill="none", stroke=GOLD_RIM, stroke_width=10,
             stroke_linejoin="round"),
        path(_PLAQUE, fill="none", stroke=BRASS, stroke_width=2, opacity=0.6,
             transform="translate(0 1.3) scale(.915 .945)"),
        crest)


def _training():
    backs = (place(place(cards.back(), y=-420), y=420, turn=turn)
             for turn in (-30, -15, 0, 15, 30))
    medallion = circle(188, y=-30)
    return group(
        circle(188, y=-30, fill=url("blue"), filter=SHADOW),
        clip("medallion", medallion, circle(200, fill=url("halo")),
             use("robot", y=-24, size=200)),
        circle(188, y=-30, fill="none", stroke=GOLD_RIM, stroke_width=8),
        place(*backs, y=206, scale=0.42, filter=SHADOW))


def _online():
    aces = [("A", suit) for suit in (cards.DIAMONDS, cards.CLUBS,
                                     cards.HEARTS, cards.SPADES)]
    treasure = place(
        ellipse(400, 90, y=24, fill=url("pool")),
        coin_stack(5, -98, 0), coin_stack(8, -8, -14), coin_stack(4, 96, 0),
        coin_stack(2, -46, 24), use("coin", 46, 2, 88, filter=LIFT),
        y=256, scale=1.25)
    return group(
        place(cards.fan(aces, 13, reach=560), y=-36, scale=0.72,
              filter=SHADOW),
        treasure,
        *(use("sparkle", *each, fill="#fff0b8") for each in _SPARKLES))


def pictures():
    yield Picture("mode_base", 480, 780, _plaque())
    # Both are drawn about the plaque's centre; the home screen shifts them.
    yield Picture("mode_training", 660, 660, place(_training(), y=-60))
    yield Picture("mode_online", 780, 780, place(_online(), x=-12, y=60))
