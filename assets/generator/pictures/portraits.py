"""The guests' portraits and the frames and masks around a portrait."""

from ..picture import Border, Picture
from ..svg import box, circle, group, url, use
from ..theme import GOLD_RIM, NIGHT, WELL, WHITE

_GUESTS = (("guest-shemagh", "#1f8f66"), ("guest-ghutra", "#6a54b3"),
           ("guest-elder", "#2d7fa6"), ("guest-youth", "#c9772b"),
           ("guest-lady", "#a83a66"))
_GUESTS_IN_APP = 4

_SERVED_SIZE = 128
_ROUND_SIZE = 176


def _portrait(drawing, colour):
    return group(
        box(200, 200, fill=colour), circle(125, y=-15, fill=url("halo")),
        use("star", y=-6, size=196, fill=WHITE, opacity=0.1),
        use(drawing, y=-1, size=106), box(200, 200, fill=url("foot-shade")))


def _frame(width, height, radius):
    """It covers the hard edge of the mask that lies under it."""
    return (box(width - 9, height - 9, radius - 4, fill="none", stroke=WELL,
                stroke_width=9, stroke_opacity=0.6)
            + box(width - 7, height - 7, radius - 3, fill="none",
                  stroke=GOLD_RIM, stroke_width=6))


def served_pictures():
    """The avatars that the server hands out."""
    for index, guest in enumerate(_GUESTS):
        yield Picture(str(index), 200, 200, _portrait(*guest),
                      density=_SERVED_SIZE / 200)


def pictures():
    for index, guest in enumerate(_GUESTS[:_GUESTS_IN_APP]):
        yield Picture(f"guest_{index + 1}", 200, 200, _portrait(*guest),
                      density=1.08)
    yield Picture("seat_base", 180, 240, box(174, 234, 21, fill=NIGHT))
    yield Picture("seat_frame", 180, 240, _frame(180, 240, 24))
    yield Picture("square_mask", 120, 120, box(114, 114, 19, fill=NIGHT),
                  Border.all(30))
    yield Picture("square_frame", 120, 120, _frame(120, 120, 22),
                  Border.all(30))
    size = _ROUND_SIZE
    yield Picture("round_mask", size, size, circle(size / 2 - 3, fill=NIGHT))
    yield Picture("round_frame", size, size, _frame(size, size, size / 2))
