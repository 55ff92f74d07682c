"""Coins, rating stars and rays of light."""

from ..picture import Picture, icon
from ..svg import circle, group, path, place, url, use
from ..theme import BRONZE, GOLD, LIFT, WELL


def rays(count):
    """Beams that fade out 100 from the origin."""
    half_width = 160 / count
    beam = path(f"M0 0L{-half_width}-100H{half_width}z", fill=url("beam"))
    return group(*(place(beam, turn=360 / count * i) for i in range(count)))


def coin_stack(count, x, y):
    """A slightly untidy stack, 100 across, whose lowest coin is at x, y."""
    sway = (0, 3, -2, 2, -3)
    return group(*(use("lying-coin", x + sway[i % len(sway)], y - 13 * i)
                   for i in range(count)))


def _rating_star(name, fill, edge):
    return icon(name, 104, use("rating-star", fill=fill, stroke=edge,
                               stroke_width=4, stroke_linejoin="round",
                               filter=LIFT))


def pictures():
    yield icon("coin", 96, use("coin"))
    yield Picture("coin_heap", 144, 84, place(
        coin_stack(3, -62, 34), coin_stack(6, 0, 24), coin_stack(1, -14, 44),
        use("coin", 66, 22, 84), scale=0.6))
    yield Picture("star_burst", 200, 200,
                  rays(14) + circle(62, fill=url("glow"), opacity=0.7),
                  density=2.7)
    yield _rating_star("star_empty", WELL, "#6f8db8")
    yield _rating_star("star_full", GOLD, BRONZE)
