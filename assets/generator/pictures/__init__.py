"""The pictures, one module for each family."""

from . import (backdrops, badges, buttons, cards, chest, icons, lettering,
               modes, panels, portraits, rewards)

_FAMILIES = (backdrops, badges, buttons, cards, chest, icons, lettering,
             modes, panels, portraits, rewards)


def drawn_pictures():
    """Every picture of the app that is made of our own drawings."""
    for family in _FAMILIES:
        yield from family.pictures()
