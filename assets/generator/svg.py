"""Writes SVG markup. Shapes are centred on the origin and y points down."""

import re
from pathlib import Path
from xml.etree import ElementTree

NAMESPACE = "http://www.w3.org/2000/svg"
_REFERENCE = re.compile(r'(?:url\(#|href="#)([\w-]+)')


def _format(value):
    return f"{value:.5g}" if isinstance(value, float) else str(value)


def element(tag, *children, **attributes):
    """An element; stroke_width=2 becomes stroke-width="2"."""
    listed = "".join(f' {name.replace("_", "-")}="{_format(value)}"'
                     for name, value in attributes.items())
    return f"<{tag}{listed}>{''.join(children)}</{tag}>"


def url(name):
    """Refers to a gradient, pattern or filter of the drawings."""
    return f"url(#{name})"


def group(*children, **style):
    return element("g", *children, **style)


def place(*children, x=0, y=0, turn=0, scale=1, **style):
    """The children scaled, turned clockwise by degrees, and moved."""
    transform = (f"translate({x:.2f} {y:.2f}) rotate({turn:.2f}) "
                 f"scale({scale:.4f})")
    return group(*children, transform=transform, **style)


def use(name, x=0, y=0, size=100, turn=0, **style):
    """One of the drawings; size is a percentage of the size it is drawn at."""
    return place(element("use", href=f"#{name}"),
                 x=x, y=y, turn=turn, scale=size / 100, **style)


def box(width, height, radius=0, x=0, y=0, **style):
    return element("rect", x=x - width / 2, y=y - height / 2, width=width,
                   height=height, rx=max(radius, 0), **style)


def circle(radius, x=0, y=0, **style):
    return element("circle", cx=x, cy=y, r=radius, **style)


def ellipse(width, height, x=0, y=0, **style):
    return element("ellipse", cx=x, cy=y, rx=width / 2, ry=height / 2, **style)


def path(outline, **style):
    return element("path", d=outline, **style)


def polygon(points, **style):
    listed = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return element("polygon", points=listed, **style)


def text(words, size, font, x=0, y=0, **style):
    """Bold words centred on x, with their baseline at y."""
    return element("text", words, x=x, y=y, font_family=font, font_size=size,
                   font_weight="bold", text_anchor="middle", **style)


def clip(name, shape, *children):
    """The children cut to a shape; the name tells a picture's shapes apart."""
    return (element("clipPath", shape, id=name)
            + group(*children, clip_path=url(name)))


class Drawings:
    """The named top-level elements of every SVG file in a folder."""

    def __init__(self, folder: Path):
        ElementTree.register_namespace("", NAMESPACE)
        self._markup = {
            node.attrib["id"]: ElementTree.tostring(node, encoding="unicode")
            for file in sorted(folder.glob("*.svg"))
            for node in ElementTree.parse(file).getroot()
        }

    def needed_by(self, markup):
        """The definitions that markup refers to, directly or not."""
        found = {}
        pending = _REFERENCE.findall(markup)
        while pending:
            name = pending.pop()
            if name in found or f'id="{name}"' in markup:
                continue
            if name not in self._markup:
                raise KeyError(f"no drawing is named {name}")
            found[name] = self._markup[name]
            pending += _REFERENCE.findall(found[name])
        return "".join(found.values())
