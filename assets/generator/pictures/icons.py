"""The icons of buttons and of waiting."""

from ..picture import Picture, icon
from ..svg import box, circle, group, place, url, use
from ..theme import CRIMSON, GOLD, GOLD_RIM, IVORY, LIFT, WHITE, WINE

# Each plain icon's drawing, size and paint.
_PLAIN = {
    "close": ("cross", 48, WHITE),
    "info": ("info", 72, GOLD),
    "chat": ("speech", 84, GOLD),
    "smiley": ("smiley", 84, GOLD),
    "home": ("house", 60, WHITE),
    "social": ("people", 112, WHITE),
    "settings": ("gear", 96, GOLD),
    "leaderboard": ("trophy", 96, GOLD),
    "friends": ("people", 96, GOLD),
    "private_room": ("key", 96, GOLD),
}


def _spinner():
    """It turns anticlockwise, so its tail trails clockwise."""
    beads = 10
    return group(*(place(circle(9 - 0.55 * i, y=-39), turn=360 / beads * i,
                         opacity=1 - 0.075 * i) for i in range(beads)),
                 fill="#f6dc94", filter=LIFT)


def _lucky_cards():
    def card(turn, x, *parts, fill):
        return place(box(52, 74, 7, fill=fill, stroke=IVORY, stroke_width=4),
                     *parts, x=x, turn=turn, filter=LIFT)

    return (card(-16, -15, use("star", size=30, fill=GOLD), fill=WINE)
            + card(12, 14, use("hearts", size=36, fill=CRIMSON), fill=IVORY))


def _round_button(*parts):
    return group(circle(46, fill=url("red"), stroke=GOLD_RIM, stroke_width=6),
                 *parts)


def pictures():
    for name, (drawing, size, paint) in _PLAIN.items():
        yield icon(f"icon_{name}", size,
                   use(drawing, size=96, fill=paint, filter=LIFT))
    yield Picture("icon_back", 72, 60,
                  use("arrow-back", y=-1, size=68, fill=GOLD, filter=LIFT))
    yield icon("icon_lucky_cards", 120, _lucky_cards())
    yield icon("icon_chat_close", 120,
               _round_button(use("cross", size=42, fill=WHITE)))
    yield icon("counter", 72, _round_button())
    yield icon("busy_loading", 180, _spinner())
    yield icon("busy_no_network", 180, use("no-network"))
