"""Nine-sliced panels, wells, rows and speech bubbles."""

from ..picture import Border, Picture
from ..svg import box, group, path, url, use
from ..theme import BRASS, GOLD_RIM, LIFT, NIGHT, WELL, WHITE


def framed(width, height, radius, paint, rim):
    """A plate with a gold rim and a light along its upper edge."""
    def inset(margin, **style):
        return box(width - 2 * margin, height - 2 * margin, radius - margin,
                   **style)

    return group(
        inset(0, fill="#3d2808"), inset(1, fill=GOLD_RIM),
        inset(rim, fill=WELL), inset(rim + 1.5, fill=paint),
        inset(rim + 3, fill="none", stroke=url("top-light"), stroke_width=2))


def _sliced(name, size, margin, *parts):
    return Picture(name, size, size, group(*parts), Border.all(margin))


def _well(name, radius, edge, edge_opacity):
    return _sliced(name, 120, radius + 4,
                   box(117, 117, radius, fill=url("well"), stroke=edge,
                       stroke_opacity=edge_opacity, stroke_width=3))


def _row():
    """Rows are stacked edge to edge, so the picture keeps them apart."""
    return _sliced("row", 120, 26,
                   box(120, 114, 18, fill=url("row")),
                   box(118, 112, 17, fill="none", stroke=url("top-light"),
                       stroke_width=2))


def _tab(name, colour, edge):
    """Flat below its top edge, so a tab melts into the panel it lies on."""
    return _sliced(name, 120, 40,
                   box(120, 80, 30, y=-20, fill=edge),
                   box(120, 115, 30, y=2.5, fill=colour))


def _chat_drawer():
    """A drawer with a tab at its top right.

    The drawer itself is wider than the screen, which hides its tab; the page
    buttons are narrow copies that show little else.
    """
    edge = ("M-130-8H-80Q-66-8-66-22V-96Q-66-124-38-124"
            "H88Q116-124 116-96V-22Q116-8 130-8")
    markup = (path(edge + "V130H-130z", fill=NIGHT)
              + path(edge, fill="none", stroke=BRASS, stroke_width=4))
    return Picture("chat_drawer", 260, 260, markup,
                   Border(left=20, right=214, top=130, bottom=10))


def _bubble():
    """Outlined, since it may lie on cards. The tail opens the outline."""
    tail = "M-24-14Q-9-12-2 18Q0 22 2 18Q9-12 24-14"
    yield _sliced("bubble", 80, 32,
                  box(76, 76, 26, fill=WHITE, stroke=NIGHT, stroke_width=4))
    yield Picture("bubble_tail", 48, 60,
                  path(tail + "V-22H-24z", fill=WHITE)
                  + path(tail, fill="none", stroke=NIGHT, stroke_width=4))


def _coin_purse():
    markup = (group(framed(450, 76, 38, url("well"), 4),
                    transform="translate(14)")
              + use("coin", x=-190, size=92, filter=LIFT))
    return Picture("coin_purse", 480, 100, markup, Border(left=110, right=50))


def pictures():
    yield _sliced("panel", 240, 48, framed(240, 240, 36, url("panel"), 7))
    yield _sliced("lucky_panel", 240, 56,
                  box(233, 233, 40, fill=url("plum"), fill_opacity=0.62,
                      stroke=GOLD_RIM, stroke_width=6))
    yield _sliced("tray", 120, 36, framed(120, 120, 26, url("row"), 5))
    yield _sliced("bid_plate", 72, 28, framed(72, 72, 22, url("panel"), 4))
    yield _well("inner_panel", 22, BRASS, 0.7)
    yield _well("well", 18, "#5d87c2", 0.3)
    yield _row()
    yield _tab("base_0", NIGHT, NIGHT)
    yield _tab("base_1", NIGHT, BRASS)
    yield _tab("base_2", "#1c3860", "#5d87c2")
    yield _chat_drawer()
    yield _coin_purse()
    yield from _bubble()
    yield Picture("divider", 252, 12, box(228, 3, fill=url("gold-fading")))
