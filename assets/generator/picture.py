"""What the generator knows about one picture."""

from dataclasses import dataclass
from typing import NamedTuple

from . import svg

# Pixels per canvas unit: exact on a screen 1080 wide, an even 2:1 on 540.
FULL_DENSITY = 0.9


class Border(NamedTuple):
    """The margins, in canvas units, that keep their size when stretched."""

    left: int = 0
    right: int = 0
    top: int = 0
    bottom: int = 0

    @classmethod
    def all(cls, margin):
        return cls(margin, margin, margin, margin)


@dataclass(frozen=True)
class Picture:
    """Markup centred on the origin, with its size in canvas units."""

    name: str
    width: int
    height: int
    markup: str
    border: Border = Border()
    density: float = FULL_DENSITY

    def document(self, drawings):
        """A complete SVG file."""
        width = round(self.width * self.density)
        height = round(self.height * self.density)
        view = (-self.width / 2, -self.height / 2, self.width, self.height)
        return svg.element(
            "svg", svg.element("defs", drawings.needed_by(self.markup)),
            self.markup, xmlns=svg.NAMESPACE, width=width, height=height,
            viewBox=" ".join(map(str, view)), preserveAspectRatio="none")


def icon(name, size, *parts):
    """A square picture of parts that are drawn 100 across."""
    return Picture(name, size, size, svg.place(*parts, scale=size / 104))
