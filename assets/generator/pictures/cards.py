"""Card faces, thumbnails, the back, and the shades that dim them."""

from typing import NamedTuple

from ..picture import Picture
from ..svg import box, circle, clip, group, path, place, text, url, use
from ..theme import (BRASS, CRIMSON, GOLD, GOLD_RIM, INK, IVORY, LIFT, SANS,
                     SERIF, WELL, WINE)


class Suit(NamedTuple):
    name: str
    ink: str
    robe: str
    backdrop: str


CLUBS = Suit("clubs", INK, "#17594a", "#d5e6d6")
DIAMONDS = Suit("diamonds", CRIMSON, "#cf4a26", "#fbe3bb")
HEARTS = Suit("hearts", CRIMSON, "#ad2038", "#f9dad2")
SPADES = Suit("spades", INK, "#22396b", "#d6e0f0")

# A card's index is its rank's position times four plus its suit's position.
SUITS = (CLUBS, DIAMONDS, HEARTS, SPADES)
RANKS = ("7", "8", "9", "10", "J", "Q", "K", "A")

# The picture is a little larger than the paper, to hold its shadow.
_SIZE = (324, 432)
_PAPER = (314, 420, 24)
_THUMB_SIZE = (168, 216)
_THUMB_PAPER = (160, 208, 20)

# The lucky cards show thumbnails larger than their own size.
_THUMB_DENSITY = 1.125

_FRAME = "#c99a3f"

_COURTS = {"J": "jack", "Q": "queen", "K": "king"}


def _columns(*heights):
    return [(x, y) for x in (-33, 33) for y in heights]


_PIPS = {
    "7": _columns(-146, 0, 146) + [(0, -73)],
    "8": _columns(-146, 0, 146) + [(0, -73), (0, 73)],
    "9": _columns(-152, -60, 60, 152) + [(0, 0)],
    "10": _columns(-156, -50, 50, 156) + [(0, -103), (0, 103)],
}


def _both_ways(*parts):
    return group(*parts) + place(*parts, turn=180)


def _paper():
    """The edge and its shadow part the cards of a hand."""
    return (box(*_PAPER, stroke=WELL, stroke_width=4, opacity=0.3, filter=LIFT)
            + box(*_PAPER, fill=url("paper"), stroke="#8f8266",
                  stroke_width=1.5))


def _rank(rank, size, font, y):
    if rank == "J":
        return use("letter-j", y=y, size=size)
    return text(rank, size, font, y=y)


def _index(rank, suit):
    """Rank and suit, within the left third that shows in a full hand."""
    letters = _rank(rank, 86, SERIF, -128)
    if rank == "10":
        letters = group(letters, letter_spacing=-7,
                        transform="translate(2) scale(.74 1)")
    return place(letters, use(suit.name, y=-76, size=64), x=-111,
                 fill=suit.ink)


def _pips(rank, suit):
    """A frame keeps the pips from being counted with the indexes."""
    return group(
        box(136, 388, 14, fill=suit.backdrop, fill_opacity=0.45,
            stroke=_FRAME, stroke_width=2.5),
        *(use(suit.name, x, y, 53, 180 if y > 0 else 0, fill=suit.ink)
          for x, y in _PIPS[rank]))


def _ace(suit):
    return group(
        use("star", size=204, fill=suit.backdrop, fill_opacity=0.55,
            stroke=BRASS, stroke_width=2),
        use("star", size=180, fill="none", stroke=BRASS, stroke_width=0.9),
        use(suit.name, size=112, fill=suit.ink))


def _court(rank, suit):
    """Two busts, head to foot, in a frame that steps around the indexes."""
    window = "M-60 0V-180Q-60-194-46-194H127Q141-194 141-180V0z"
    half = clip("window", path(window),
                path(window, fill=suit.backdrop),
                use("star", 40, -108, 184, fill=IVORY, opacity=0.7),
                use(_COURTS[rank], 40, -95, 98, color=suit.robe))
    frame = path(window, fill="none", stroke=_FRAME, stroke_width=3.5)
    return group(
        _both_ways(half, frame),
        use("star", size=62, fill=GOLD, stroke="#8a5c17", stroke_width=2.5),
        circle(20, fill=IVORY), use(suit.name, size=27, fill=suit.ink))


def face(rank, suit):
    if rank in _PIPS:
        middle = _pips(rank, suit)
    elif rank in _COURTS:
        middle = _court(rank, suit)
    else:
        middle = _ace(suit)
    return _paper() + middle + _both_ways(_index(rank, suit))


def back():
    field = (286, 392, 14)
    return group(
        _paper(), box(*field, fill=url("wine")),
        box(262, 368, 6, fill=url("fine-lattice"), opacity=0.6),
        box(262, 368, 6, fill="none", stroke=BRASS, stroke_width=4),
        use("star", size=176, fill=WINE, stroke=GOLD_RIM, stroke_width=3.5),
        use("star", size=122, turn=22.5, fill="none", stroke=BRASS,
            stroke_width=2.5),
        use("star", size=80, fill=GOLD), circle(15, fill=WINE))


def fan(cards, spread, reach=520):
    """Faces held spread degrees apart, the middle one on the origin."""
    first = -spread * (len(cards) - 1) / 2
    return "".join(
        place(place(face(*card), y=-reach), y=reach, turn=first + spread * i)
        for i, card in enumerate(cards))


def _thumbnail(rank, suit):
    return group(
        box(*_THUMB_PAPER, fill=url("paper"), stroke="#8f8266",
            stroke_width=3),
        group(_rank(rank, 100, SANS, -12),
              use(suit.name, y=49, size=82), fill=suit.ink))


def _empty_slot():
    return group(
        box(184, 232, 22, fill=url("wine"), stroke=GOLD_RIM, stroke_width=6),
        box(160, 208, 12, fill=url("fine-lattice"), opacity=0.14),
        box(160, 208, 12, fill="none", stroke=BRASS, stroke_width=2))


def pictures():
    deck = [(rank, suit) for rank in RANKS for suit in SUITS]
    for index, card in enumerate(deck):
        yield Picture(f"card_{index}", *_SIZE, face(*card))
        yield Picture(f"thumb_{index}", *_THUMB_SIZE, _thumbnail(*card),
                      density=_THUMB_DENSITY)
    yield Picture("card_back_0", *_SIZE, back())
    yield Picture("card_shade", *_SIZE, box(*_PAPER, fill=WELL, opacity=0.36))
    yield Picture("thumb_shade", *_THUMB_SIZE,
                  box(*_THUMB_PAPER, fill=WELL, opacity=0.36))
    yield Picture("card_slot", 192, 240, _empty_slot())
