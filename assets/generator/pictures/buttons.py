"""Buttons, bars, the slider, the tick box and the language roundels."""

from ..picture import Border, Picture, icon
from ..svg import box, circle, group, text, url, use
from ..theme import BRASS, GOLD_RIM, KUFI, LIFT, SANS, WELL, WHITE
from .panels import framed

_SIZE = 120
_BAR = 60

# Each language's letters, with their font, size and baseline.
_LANGUAGES = (("EN", SANS, 40, 14), ("ع", KUFI, 52, 6))


def rimmed_button(width, height, colour):
    return group(framed(width, height, 30, url(colour), 5),
                 box(width - 22, height * 0.42, 19, y=11 - height * 0.29,
                     fill=url("gloss")))


def _plain_button(colour):
    """A glossy cap that stands on a darker lip."""
    whole = (_SIZE - 2, _SIZE - 4, 26)
    return group(
        box(*whole, fill=url(colour)), box(*whole, opacity=0.4),
        box(_SIZE - 2, _SIZE - 11, 26, y=-3.5, fill=url(colour)),
        box(_SIZE - 14, 46, 20, y=-29, fill=url("gloss")))


def _phrase_button():
    """Phrases touch each other, so the picture keeps them apart."""
    return box(_SIZE - 8, _SIZE - 12, 24, fill=url("row"), stroke="#5d87c2",
               stroke_width=2)


def _bar(name, *parts):
    return Picture(name, 2 * _BAR, _BAR, group(*parts),
                   Border(left=_BAR // 2, right=_BAR // 2))


def _bar_fill(name, paint, margin):
    width, height = 2 * _BAR - 2 * margin, _BAR - 2 * margin
    return _bar(name, box(width, height, 25 - margin, fill=paint),
                box(width - 14, height * 0.4, 11, y=-height * 0.22,
                    fill=url("gloss")))


def _bars():
    trough = box(116, 56, 24, fill=url("well"))
    rim = box(115, 55, 24, fill="none", stroke=GOLD_RIM, stroke_width=5)
    yield _bar("progress_base", trough)
    yield _bar_fill("progress_fill", url("green"), 3)
    yield _bar("progress_border", rim)
    yield _bar("slider_base", trough, rim)
    yield _bar_fill("slider_fill", url("amber"), 9)


def _roundels():
    for position, (letters, font, size, baseline) in enumerate(_LANGUAGES):
        def roundel(paint, rim, ink):
            return (circle(43, fill=paint, stroke=rim, stroke_width=5)
                    + text(letters, size, font, y=baseline, fill=ink))

        yield icon(f"flag_{2 * position}", _SIZE,
                   roundel(url("green"), GOLD_RIM, WHITE))
        yield icon(f"flag_{2 * position + 1}", _SIZE,
                   roundel(WELL, "#4c6b99", "#93a7c4"))


def pictures():
    def button(name, markup):
        return Picture(name, _SIZE, _SIZE, markup, Border.all(36))

    for colour in ("blue", "green", "violet"):
        yield button(f"button_{colour}", _plain_button(colour))
    for colour in ("navy", "green", "red", "amber"):
        yield button(f"button_{colour}_rimmed",
                     rimmed_button(_SIZE, _SIZE, colour))
    yield button("button_phrase", _phrase_button())
    yield from _bars()
    yield from _roundels()
    yield icon("slider_knob", 100, use("coin", size=98, filter=LIFT))
    yield icon("tick_box", _SIZE,
               box(72, 72, 16, fill=url("well"), stroke=BRASS, stroke_width=4))
    yield icon("tick", 60, use("tick", fill="#4fe09b"))
