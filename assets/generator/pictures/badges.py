"""Suit symbols, contract badges and marks of rank."""

from ..picture import Picture, icon
from ..svg import circle, group, text, url, use
from ..theme import (BRONZE, CRIMSON, GOLD, GOLD_RIM, IVORY, LIFT, SANS, WELL,
                     WHITE)
from .cards import SUITS


def glossy_suit(suit, size=90):
    """Edged in ivory, so that a black suit reads on a dark panel."""
    paint = url("red" if suit.ink == CRIMSON else "ink")
    return (use(suit.name, size=size, fill=IVORY, stroke=IVORY, stroke_width=9,
                stroke_linejoin="round")
            + use(suit.name, size=size, fill=paint))


def _suit_symbols():
    styles = (
        (180, glossy_suit),
        (60, lambda suit: use(suit.name, size=96, fill=WHITE)),
        (96, lambda suit: use(suit.name, size=90, fill=WELL, stroke="#3f608f",
                              stroke_width=3)),
        (96, lambda suit: use(suit.name, size=96, fill=GOLD)),
    )
    symbols = [(size, draw(suit)) for size, draw in styles for suit in SUITS]
    for index, (size, markup) in enumerate(symbols):
        yield icon(f"suit_{index}", size, markup)


def _contracts():
    """Sun, Ashkal and the dealer lie on ivory as well as on night blue."""
    symbols = {
        "sun": use("sun"),
        "ashkal": use("swap", fill="#9a6cf2"),
        "dealer": use("dealer"),
        "hokom": use("gavel", size=92, fill=GOLD),
        "gahwa": use("dallah", fill=GOLD),
    }
    for factor in (2, 3, 4):
        symbols[f"x{factor}"] = text(f"×{factor}", 92, SANS, x=-2, y=33,
                                     fill=GOLD, letter_spacing=-5)
    for name, markup in symbols.items():
        yield icon(f"contract_{name}", 60, markup)
    yield Picture("contract_lock", 40, 56, use("lock", size=54, fill=GOLD))
    yield icon("contract_base", 72,
               circle(45, fill=IVORY, stroke=GOLD_RIM, stroke_width=7,
                      filter=LIFT))


def _verdict(name, colour, drawing):
    return icon(name, 120, group(
        circle(26, fill=url(colour), stroke=IVORY, stroke_width=3),
        use(drawing, size=28, fill=WHITE), filter=LIFT))


def pictures():
    yield from _suit_symbols()
    yield from _contracts()
    yield _verdict("bid_won", "green", "tick")
    yield _verdict("bid_lost", "red", "cross")
    yield icon("level", 96,
               use("shield", fill=url("wine"), stroke=GOLD_RIM, stroke_width=6,
                   stroke_linejoin="round", filter=LIFT))
    # The crown sits high in its square, clear of the level's number.
    yield icon("crown_0", 60, use("crown", y=-12, size=92))
    yield icon("booster_active", 60,
               use("bolt", fill=GOLD, stroke=BRONZE, stroke_width=3))
    yield icon("booster_inactive", 60,
               use("bolt", fill=WELL, fill_opacity=0.6, stroke="#6f8db8",
                   stroke_width=4, stroke_linejoin="round"))
