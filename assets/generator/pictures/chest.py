"""The reward chest: it rattles, springs open and throws up coins."""

from math import cos, pi, radians, sin

from ..picture import Picture
from ..solid import face, project
from ..svg import circle, ellipse, group, path, place, url, use
from ..theme import BRONZE, GOLD, LIFT

_FRAMES = 35
_RATTLE_ENDS = 12
_LID_STOPS = 28
_OPEN_ANGLE = 104

# Half the width, the body's height and half the depth. The origin is the
# middle of the opening, and the lid is half a barrel hinged at the back.
_X, _HEIGHT, _Z = 150, 140, 92
_LID_RISE = 84
_TRIM = 18
_STAVES = 20

_WOOD = (150, 40, 62)
_JOINT = (112, 26, 46)
_METAL = (240, 192, 88)
_LINING = (74, 16, 36)

# The gold straps that run over the lid and down the front, left to right.
_STRAPS = ((-_X, -_X + _TRIM), (-84, -62), (62, 84), (_X - _TRIM, _X))

# Where the thrown coins end up, and their size.
_THROWN = ((-205, -190, 44), (-150, -270, 36), (205, -215, 46),
           (170, -290, 34), (-235, -80, 34), (240, -100, 36))


def _front(left, right, low, high, colour):
    return face([(left, low, _Z), (right, low, _Z), (right, high, _Z),
                 (left, high, _Z)], colour)


def _side(margin, colour):
    z, low, high = _Z - margin, margin - _HEIGHT, -margin
    return face([(_X, low, z), (_X, low, -z), (_X, high, -z), (_X, high, z)],
                colour)


def _opening(margin):
    x, z = _X - margin, _Z - margin
    return [(-x, 0, z), (x, 0, z), (x, 0, -z), (-x, 0, -z)]


def _body():
    joints = (_front(-_X, _X, y - 1, y + 1, _JOINT) for y in (-52, -88))
    straps = (_front(*strap, -_HEIGHT, 0, _METAL) for strap in _STRAPS)
    rivets = (circle(4, *project(((left + right) / 2, y, _Z)), fill=BRONZE)
              for left, right in _STRAPS for y in (-9, -70, 9 - _HEIGHT))
    return group(
        face(_opening(0), _METAL), face(_opening(12), _LINING),
        _side(0, _METAL), _side(_TRIM, _WOOD),
        _front(-_X, _X, -_HEIGHT, 0, _WOOD), *joints, *straps,
        _front(-_X, _X, -_TRIM, 0, _METAL),
        _front(-_X, _X, -_HEIGHT, _TRIM - _HEIGHT, _METAL), *rivets)


def _lock():
    x, y = project((0, -34, _Z))
    return place(
        use("star", size=84, fill=GOLD, stroke=BRONZE, stroke_width=3),
        path("M-4 2-7 18H7L4 2A10 10 0 1 0-4 2z", fill="#3a1a0a"),
        x=x, y=y, turn=4, filter=LIFT)


def _lid(angle):
    lift = radians(angle)

    def hinged(corners, colour):
        return face([(x, y * cos(lift) + (z + _Z) * sin(lift),
                      (z + _Z) * cos(lift) - y * sin(lift) - _Z)
                     for x, y, z in corners], colour)

    def arc(x, stave, margin=0):
        turn = pi * stave / _STAVES
        return (x, margin * 0.8 + (_LID_RISE - 1.8 * margin) * sin(turn),
                (_Z - margin) * cos(turn))

    def strip(left, right, stave, colour):
        return hinged([arc(left, stave), arc(right, stave),
                       arc(right, stave + 1), arc(left, stave + 1)], colour)

    def end(margin, colour):
        rim = [arc(_X, stave, margin) for stave in range(_STAVES + 1)]
        return hinged(rim[::-1], colour)

    staves = range(_STAVES)
    return group(
        *(strip(-_X, _X, stave, _WOOD if stave else _METAL)
          for stave in staves),
        *(strip(*strap, stave, _METAL) for strap in _STRAPS
          for stave in staves),
        end(0, _METAL), end(_TRIM, _WOOD),
        hinged(_opening(0)[::-1], _METAL), hinged(_opening(14)[::-1], _LINING))


def _hoard(openness):
    """Coins from the back row to the front, heaped towards the middle."""
    coins = []
    for row, z in enumerate(range(-60, 61, 20)):
        for x in range(-112 + row % 2 * 16, 113, 32):
            heap = 52 * cos(x / 90) * cos(z / 48) + 7 * sin(x * 0.9 + z)
            spot = project((x, 4 + max(heap, 0) * openness, z))
            coins.append(use("lying-coin", *spot, 50, 16 * sin(x + z * 1.7)))
    return group(*coins)


def _fountain(progress):
    reach = 1 - (1 - progress) ** 2
    return group(*(
        use("coin", x * reach, y * reach - 20, size * min(1, 3 * progress),
            x * progress)
        + use("sparkle", x * reach * 0.72, y * reach * 0.8,
              size * (0.6 + 0.4 * sin(x + 9 * progress)) * reach,
              fill="#fff8dc")
        for x, y, size in _THROWN))


def _progress(frame, first, last):
    return min(max((frame - first) / (last - first), 0), 1)


def _chest(angle):
    line = path("M{:.1f} {:.1f}L{:.1f} {:.1f}L{:.1f} {:.1f}".format(
        *project((-_X, 0, _Z)), *project((_X, 0, _Z)), *project((_X, 0, -_Z))),
        fill="none", stroke=BRONZE, stroke_width=3)
    if angle <= 0:
        return _body() + _lid(0) + line + _lock()
    openness = min(angle / _OPEN_ANGLE, 1)
    light = ellipse(460, 330, y=-50, fill=url("glow"), opacity=0.85 * openness)
    treasure = _body() + _lock() + _hoard(openness)
    # Past half way the lid is behind the treasure instead of over it.
    if openness > 0.5:
        return _lid(angle) + light + treasure
    return light + treasure + _lid(angle)


def _frame(frame):
    rattle = _progress(frame, 0, _RATTLE_ENDS)
    shake = sin(rattle * 5 * pi) * sin(rattle * pi)
    rest = 1 - _progress(frame, _RATTLE_ENDS, _LID_STOPS)
    # The lid swings a little too far and settles back.
    angle = _OPEN_ANGLE * (1 - 2 * rest ** 3 + rest ** 2)
    thrown = _progress(frame, _RATTLE_ENDS + 3, _FRAMES - 1)
    return place(
        ellipse(500, 130, y=150, fill=url("pool")),
        place(_chest(round(angle, 3)), y=-14 * abs(shake), turn=5 * shake),
        _fountain(thrown), y=58, scale=1.08)


def pictures():
    for frame in range(_FRAMES):
        yield Picture(f"chest_{frame}", 600, 600, _frame(frame), density=0.6)
    yield Picture("chest_closed", 216, 168,
                  place(_chest(0), y=-16, scale=0.54, filter=LIFT))
