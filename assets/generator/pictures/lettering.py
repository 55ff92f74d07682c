"""The title, the ribbon, and the pictures that carry words."""

from ..picture import Picture
from ..svg import box, circle, ellipse, group, path, place, text, url, use
from ..theme import (BRONZE, GOLD, GOLD_RIM, KUFI, LIFT, SANS, SERIF, SHADOW,
                     WHITE, WINE)
from . import cards
from .badges import glossy_suit
from .buttons import rimmed_button
from .panels import framed

# Per language: the font, how much lower than Latin capitals its baseline
# sits, and the words for the winners, for training and for online play.
_WORDS = {
    "english": (SANS, 0, ("WINNERS", "TRAINING", "PLAY ONLINE")),
    "arabic": (KUFI, -4, ("الفائزون", "تدريب", "العب أونلاين")),
}


def _gilded(words, size, font, y, **style):
    """Gold letters that stand out of a dark edge."""
    def layer(drop, **paint):
        return text(words, size, font, y=y + drop * size,
                    stroke_linejoin="round", **paint, **style)

    return group(
        layer(0.035, fill="#241303", stroke="#241303",
              stroke_width=size * 0.09),
        layer(0.025, fill=BRONZE, stroke=BRONZE, stroke_width=size * 0.03),
        layer(0, fill=GOLD, stroke=GOLD, stroke_width=size * 0.015))


def _title():
    hand = (("J", cards.CLUBS), ("Q", cards.HEARTS), ("K", cards.SPADES))
    plate = ("M-250-112H250Q290-112 290-72V-46L334 0L290 46V72Q290 112 250 112"
             "H-250Q-290 112-290 72V46L-334 0L-290-46V-72Q-290-112-250-112z")
    name = place(
        path(plate, fill=url("wine"), filter=SHADOW),
        path(plate, fill=url("fine-lattice"), opacity=0.14),
        path(plate, fill="none", stroke=GOLD_RIM, stroke_width=8,
             stroke_linejoin="round"),
        *(use("star", x, 0, 44, fill=GOLD) for x in (-262, 262)),
        _gilded("بلوت", 168, KUFI, 38), y=46)
    caption = place(framed(300, 62, 31, url("panel"), 5),
                    text("BALOOT", 38, SERIF, y=14, fill=GOLD,
                         letter_spacing=8), y=180, filter=LIFT)
    return group(
        ellipse(720, 500, fill=url("glow"), opacity=0.25),
        place(cards.fan(hand, 14, reach=960), y=-98, scale=0.68),
        name, caption)


def _ribbon():
    """Its words go 36 above the picture's centre."""
    tail = (path("M290-52H414L380 2L414 56H290z", fill="#c18f35")
            + path("M290-44H399M290 48H399", stroke="#f0d083", stroke_width=2)
            + path("M290 22H338L290 56z", fill="#6b430c"))
    return group(
        tail, group(tail, transform="scale(-1 1)"),
        box(676, 116, 12, y=-36, fill=url("ribbon"), filter=LIFT),
        box(656, 98, 6, y=-36, fill="none", stroke="#a8761f", stroke_width=2,
            opacity=0.55),
        *(use("star", x, -36, 22, fill=WINE, opacity=0.8)
          for x in (-306, 306)), filter=SHADOW)


def _winners(words, font, drop):
    sparkles = ((-92, -46, 26), (-66, -12, 14), (90, -54, 18), (72, -16, 24))
    return group(
        ellipse(220, 140, y=-22, fill=url("glow"), opacity=0.5),
        use("trophy", y=-30, size=116, fill=GOLD, filter=LIFT),
        use("star", y=-52, size=28, fill=WINE),
        *(use("sparkle", *each, fill="#fff0b8") for each in sparkles),
        _gilded(words, 52 + drop, font, 76 + 2 * drop))


def _mode_label(words, font, drop, colour):
    return (rimmed_button(480, 116, colour)
            + text(words, 54, font, y=19 + drop, fill=WHITE, filter=LIFT))


def _window_icon():
    return group(
        framed(256, 256, 56, url("green"), 8),
        use("star", size=212, fill=url("wine"), stroke=GOLD_RIM,
            stroke_width=3),
        circle(80, fill=url("halo")), glossy_suit(cards.SPADES, 112))


def pictures():
    yield Picture("title", 720, 500, _title())
    yield Picture("ribbon", 850, 200, _ribbon())
    yield Picture("window_icon", 256, 256, _window_icon(), density=0.5)
    for language, (font, drop, words) in _WORDS.items():
        winners, training, online = words
        yield Picture(f"{language}_text_0", 300, 180,
                      _winners(winners, font, drop))
        yield Picture(f"{language}_text_1", 480, 116,
                      _mode_label(training, font, drop, "blue"))
        yield Picture(f"{language}_text_2", 480, 116,
                      _mode_label(online, font, drop, "green"))
