"""The recipe of every sound: layers that sox synthesises and then mixes."""

from typing import NamedTuple


class Layer(NamedTuple):
    """The sox effects that make one voice, and when it comes in."""

    start: float
    effects: str


class Sound(NamedTuple):
    """Layers mixed to a peak in decibels, with a percentage of reverb."""

    layers: list
    peak: int = -9
    reverb: int = 25


def _hertz(note):
    """The pitch of a note such as D4, F#4 or Eb5."""
    steps = "C D EF G A B".index(note[0]) + note.count("#") - note.count("b")
    return round(440 * 2 ** ((steps - 9) / 12 + int(note[-1]) - 4), 2)


def _struck(wave, length, volume, shaping=""):
    """A wave that starts within 3 ms and dies away."""
    return (f"synth {length} {wave} {shaping} fade h 0.003 "
            f"fade l 0 {length} {length - 0.004:.3f} vol {volume}")


def _oud(note, start):
    """A pair of gut strings, a shade out of tune with each other."""
    pitch = _hertz(note)
    return [Layer(start, f"synth 0.6 pluck {pitch * detune:.2f} 0 0 30 50 "
                  "lowpass 2400 fade h 0.003 fade q 0 0.6 0.5 vol 0.2")
            for detune in (1, 1.004)]


def _bell(note, start, length=2):
    partials = ((1, 0.25), (2, 0.08), (3.01, 0.03))
    return [Layer(start, _struck(f"sine {_hertz(note) * ratio:.2f}", length,
                                 volume))
            for ratio, volume in partials]


def _drum(start):
    """The slap carries the beat on speakers too small for the boom."""
    return [Layer(start, _struck("sine 150/70", 0.6, 0.35)),
            *_knock(start, 330, 0.2)]


def _knock(start, pitch=260, volume=0.4):
    return [Layer(start, _struck(f"sine {pitch}/{pitch * 0.7:.0f}", 0.14,
                                 volume)),
            Layer(start, _struck("whitenoise", 0.04, volume,
                                 f"bandpass {pitch * 4} 1.5q"))]


def _slide(start, length, pitch, volume=0.3):
    """Card rubbing over cloth."""
    return [Layer(start, f"synth {length} pinknoise highpass 700 "
                  f"bandpass {pitch} 0.6q fade h {length * 0.65:.3f} "
                  f"{length} {length * 0.33:.3f} vol {volume}")]


def _snap(start, pitch=2600, volume=0.6):
    """The edge of a card flicking free."""
    return [Layer(start, _struck("whitenoise", 0.07, volume,
                                 f"bandpass {pitch} 0.7q lowpass 8000"))]


def _pat(start, volume=0.7):
    """A card landing flat."""
    return [Layer(start, _struck("pinknoise", 0.16, volume,
                                 "highpass 110 lowpass 900"))]


def _tune(notes, voice=_oud, step=0.1, start=0.0):
    return [layer for i, note in enumerate(notes.split())
            for layer in voice(note, start + i * step)]


def _repeat(voice, count, step):
    return [layer for i in range(count) for layer in voice(i * step)]


def _raise(count, note):
    """A drum beat for each step of the doubling."""
    return Sound(_repeat(_drum, count, 0.12) + _oud(note, (count - 1) * 0.12))


def _dealt(start):
    return (_slide(start, 0.07, 3800)
            + _snap(start + 0.045, 2800 + start * 900)
            + _pat(start + 0.06, 0.4))


def _countdown():
    """A clock that ticks through the last four seconds of a turn."""
    return [layer for i in range(8)
            for layer in _knock(i * 0.5, 760 if i % 2 else 980,
                                0.2 + 0.03 * i)]


# The names are those of the audio slots. Tunes keep to maqam Hijaz on D.
SOUNDS = {
    "Pass": Sound(_knock(0) + _knock(0.13, 230), -10, 10),
    "Neither": Sound(_tune("Eb3 D3", step=0.12), -13),
    "First": Sound(_tune("D5", _bell), -13),
    "Second": Sound(_tune("D5 A5", _bell, 0.14), -13),
    "Sun": Sound(_tune("D4 F#4 A4 D5", step=0.07)),
    "Ashkal": Sound(_tune("A4 Bb4 A4 D5", step=0.08)),
    "Hokom": Sound(_drum(0) + _tune("D3 A3")),
    "SHokom": Sound(_drum(0) + _tune("D3 A3 D4")),
    "Confirm": Sound(_tune("A3 D4") + _drum(0.1)),
    "Choose": Sound(_tune("G3 A3 C4", step=0.08)),
    "Clubs": Sound(_tune("D4 G3")),
    "Diamonds": Sound(_tune("D4 A4")),
    "Hearts": Sound(_tune("D4 F#4")),
    "Spades": Sound(_tune("D4 Bb3")),
    "Double": _raise(2, "A3"),
    "Triple": _raise(3, "C4"),
    "Four": _raise(4, "Eb4"),
    "Gahwa": Sound(_drum(0) + _tune("D4 Eb4 F#4 G4 A4", step=0.07)
                   + _tune("D6 D6", _bell, 0.12, 0.38)),
    "Open": Sound(_knock(0, 520, 0.2) + _tune("G4 D5", start=0.06)),
    "Close": Sound(_tune("D4 D3") + _knock(0.18, 420)),
    "Sira": Sound(_tune("D5 Eb5 F#5", _bell, 0.08), -12),
    "Fifty": Sound(_tune("D5 Eb5 F#5 G5", _bell, 0.08), -12),
    "Hundred": Sound(_tune("D5 Eb5 F#5 G5 A5", _bell, 0.08), -12),
    "FHundred": Sound(_drum(0) + _tune("D5 F#5 A5 D6 A5 D6", _bell, 0.08)),
    "Baloot": Sound(_tune("A4 D5", step=0.14) + _tune("A5 D6", _bell, 0.14)),
    "Ace": Sound(_tune("A5", _bell) + _drum(0), -12),
    "Sawa": Sound(_tune("D4 D4 A4", step=0.09)),
    "Card_Throw": Sound(_slide(0, 0.11, 2600) + _snap(0.085, 2000)
                        + _pat(0.09), -8, 0),
    "Card_Distribute": Sound(_repeat(_dealt, 3, 0.11), -11, 0),
    "Card_Fold": Sound(
        _repeat(lambda start: _snap(start, 2200 + start * 2500, 0.3), 14, 0.03)
        + _slide(0, 0.45, 2200) + _pat(0.47) + _pat(0.6), -11, 0),
    "TrickOver": Sound(_slide(0, 0.26, 1700, 0.6) + _slide(0.1, 0.2, 3200)
                       + _snap(0.27, 1800, 0.3) + _pat(0.28, 0.5), -13, 0),
    "TimeOver": Sound(_countdown(), -12, 0),
    "click": Sound(_knock(0, 900), -16, 0),
    "gift": Sound(_repeat(_knock, 3, 0.12)
                  + _tune("D5 F#5 A5 D6 F#6 A6 D7", _bell, 0.055, 0.42)),
    "winner": Sound(
        _repeat(_drum, 4, 0.3)
        + _tune("D4 F#4 A4 A4 Bb4 A4 G4 A4 C5 D5", step=0.1)
        + _tune("D5 F#5 A5 D6", _bell, 0.06, 0.9), -7, 40),
}
