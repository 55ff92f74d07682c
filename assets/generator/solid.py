"""Just enough perspective to draw a convex solid: y is up, z comes forward."""

from math import cos, radians, sin, sqrt

from .svg import polygon

_YAW = radians(-20)
_PITCH = radians(20)
_EYE_DISTANCE = 1400
_LIGHT = (-0.3, 0.65, 0.7)


def _view(point):
    x, y, z = point
    x, z = x * cos(_YAW) + z * sin(_YAW), z * cos(_YAW) - x * sin(_YAW)
    y, z = y * cos(_PITCH) - z * sin(_PITCH), z * cos(_PITCH) + y * sin(_PITCH)
    return x, y, z


def project(point):
    """Where a point appears in the picture."""
    x, y, z = _view(point)
    nearness = _EYE_DISTANCE / (_EYE_DISTANCE - z)
    return x * nearness, -y * nearness


def _edges(corners):
    return zip(corners, corners[1:] + corners[:1])


def _normal(corners):
    x = y = z = 0
    for (ax, ay, az), (bx, by, bz) in _edges(corners):
        x += (ay - by) * (az + bz)
        y += (az - bz) * (ax + bx)
        z += (ax - bx) * (ay + by)
    length = sqrt(x * x + y * y + z * z)
    return x / length, y / length, z / length


def face(corners, colour):
    """A lit face whose corners run anticlockwise; nothing if turned away."""
    outline = [project(corner) for corner in corners]
    if sum(ax * by - bx * ay for (ax, ay), (bx, by) in _edges(outline)) >= 0:
        return ""
    normal = _normal([_view(corner) for corner in corners])
    lit = max(0, sum(n * light for n, light in zip(normal, _LIGHT)))
    shade = "#" + "".join(f"{min(255, round(part * (0.58 + 0.58 * lit))):02x}"
                          for part in colour)
    # The stroke closes the hairline between neighbouring faces.
    return polygon(outline, fill=shade, stroke=shade, stroke_width=1.2,
                   stroke_linejoin="round")
